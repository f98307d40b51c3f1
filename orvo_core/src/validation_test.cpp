/*
 * Pins down which problem validate_program reports and how it is worded. A table pairs programs,
 * many with several faults at once, with the one German text expected, so a changed check order
 * shows up as a different text. A second test looks at the error value itself, its fields and its
 * debug form.
 */
#include "orvo_core/src/validation.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "orvo_test_support/src/steps.hpp"

namespace orvo_core {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

using orvo_test::cool;
using orvo_test::heat;
using orvo_test::hold;

Program program(std::string name, std::vector<Step> steps) {
    Program p;
    p.name = std::move(name);
    p.steps = std::move(steps);
    return p;
}

// The text of the first problem, or "" for a valid program.
std::string first_problem(const Program& p) {
    const auto r = validate_program(p);
    // Each Kind has a non-empty text, so an empty result cannot hide an error.
    return r.ok() ? std::string() : r.error().text();
}

TEST(Validation, ChecksRunInOrderAndReportTheFirstProblem) {
    const Step s = Step::start();
    const Step e = Step::end();
    struct Case {
        Program program;
        const char* text;
    };
    // Several rows carry more than one fault to prove precedence. An empty name with a single ramp
    // to 5000 still reports the name, and {e, s} is wrong at both ends but reports the first. The
    // ramp to 2000 with both 5.0 and 10.0 reports the temperature before the ambiguity. The rows
    // with 1400 and -20 pass while 1400.5 and -25 fail, which fixes both limits as inclusive. The
    // first name holds a no-break space, so a trim limited to ASCII would fail that row.
    const Case cases[] = {
        // The name comes before everything, even an empty step list.
        {program(" \t\u00a0", {}), "Programmname darf nicht leer sein"},
        {program("", {heat(5000, 0.0, 1.0)}), "Programmname darf nicht leer sein"},
        {program("P", {}), "Programm muss mindestens einen Start- und einen Ende-Schritt haben"},
        {program("P", {s}), "Programm muss mindestens einen Start- und einen Ende-Schritt haben"},
        {program("P", {e, s}), "Erster Schritt muss vom Typ Start sein"},
        {program("P", {heat(5000), e}), "Erster Schritt muss vom Typ Start sein"},
        {program("P", {s, heat(200)}), "Letzter Schritt muss vom Typ Ende sein"},
        // Within a step: temperature, then ambiguity, then rate or duration.
        {program("P", {s, heat(2000, 5.0, 10.0), e}), "Schritt 1: Temperatur 2000 °C ist nicht plausibel"},
        {program("P", {s, heat(200, 0.0, 10.0), e}), "Schritt 1: entweder Rate oder Dauer angeben, nicht beides"},
        {program("P", {s, heat(200, 0.0), e}), "Schritt 1: Rate muss größer als 0 sein"},
        {program("P", {s, cool(200, -5.0), e}), "Schritt 1: Rate muss größer als 0 sein"},
        {program("P", {s, heat(200, inf), e}), "Schritt 1: Rate muss größer als 0 sein"},
        {program("P", {s, heat(200, nan), e}), "Schritt 1: Rate muss größer als 0 sein"},
        {program("P", {s, heat(200, std::nullopt, 0.0), e}), "Schritt 1: Rampendauer muss größer als 0 sein"},
        {program("P", {s, hold(0), e}), "Schritt 1: Haltedauer muss größer als 0 sein"},
        {program("P", {s, hold(nan), e}), "Schritt 1: Haltedauer muss größer als 0 sein"},
        // Of two faulty steps the lower position wins.
        {program("P", {s, heat(200), hold(-1), cool(50, 0.0), e}), "Schritt 2: Haltedauer muss größer als 0 sein"},
        // Temperatures: bounds allowed, shortest exact text, no exponent.
        {program("P", {s, heat(1400.5), e}), "Schritt 1: Temperatur 1400.5 °C ist nicht plausibel"},
        {program("P", {s, hold(5), cool(-25), e}), "Schritt 2: Temperatur -25 °C ist nicht plausibel"},
        {program("P", {s, heat(1e21), e}), "Schritt 1: Temperatur 1000000000000000000000 °C ist nicht plausibel"},
        {program("P", {s, heat(nan), e}), "Schritt 1: Temperatur NaN °C ist nicht plausibel"},
        {program("P", {s, heat(-inf), e}), "Schritt 1: Temperatur -inf °C ist nicht plausibel"},
        {program("P", {s, heat(1400), cool(-20), cool(-20, std::nullopt, 3.0), e}), ""},
        // Start and end steps in the middle pass; natural cooling passes.
        {program("P", {s, s, e}), ""},
        {program("P", {s, e, e}), ""},
        {program("P", {s, cool(80), e}), ""},
    };
    // The expected text is also the failure message; for the valid programs it is empty, so only
    // the reported problem tells those rows apart.
    for (const auto& c : cases) EXPECT_EQ(first_problem(c.program), c.text) << c.text;
}

TEST(Validation, ErrorCarriesItsFieldsAndDebugForm) {
    const auto r = validate_program(program("P", {Step::start(), heat(1400.5), Step::end()}));
    // An assertion that ends the test is needed here, since the lines below read error(), which a
    // successful result does not have.
    ASSERT_FALSE(r.ok());
    // Equality compares kind, index and temperature. This works for 1400.5, but an error carrying
    // NaN would not even equal itself, so such cases are better compared by text.
    EXPECT_EQ(r.error(), ValidationError::implausible_temp(1, 1400.5));
    EXPECT_EQ(r.error().debug(), "ImplausibleTemp { index: 1, temp_c: 1400.5 }");
    // A kind without fields prints its bare name, with no braces.
    EXPECT_EQ(ValidationError::empty_name().debug(), "EmptyName");
}

}  // namespace
}  // namespace orvo_core

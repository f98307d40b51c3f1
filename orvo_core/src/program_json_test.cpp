/*
 * Checks the program file from both directions: the exact bytes written, and what the reader
 * accepts, fills in or rejects. Writer tests compare against a stored sample text and against a
 * second, tree-based writer fed with random programs. Reader tests wrap step snippets in a fixed
 * document, compare the resulting steps and, for failures, the full message with its line and
 * column. The fixed id, times and document prefix are shared by several tests, so changing their
 * length or value shifts expected texts and columns.
 */
#include "orvo_core/src/program_json.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include <date/date.h>
#include <nlohmann/json.hpp>

#include "orvo_core/src/rfc3339.hpp"
#include "orvo_core/src/sample_program.hpp"
#include "orvo_test_support/src/sample_file.hpp"

namespace orvo_core {
namespace {

using namespace std::chrono_literals;

// The parse result is dereferenced unchecked, so the literal has to stay a valid id. The same text
// is spelled out again in document_with_steps and in several expectations below.
const Uuid kId = *Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");

// A UTC time on 1 March 2025. The fraction takes coarser units too: at(8, 15, 30, 123ms) is
// 2025-03-01T08:15:30.123Z.
UtcTime at(int h, int m, int s, std::chrono::nanoseconds frac = 0ns) {
    return date::sys_days{date::year{2025} / 3 / 1} + std::chrono::hours{h} + std::chrono::minutes{m} +
           std::chrono::seconds{s} + frac;
}

// The sample program with a fixed id and fixed times.
Program sample_glaze() {
    Program p = sample_program();
    p.id = kId;
    p.created_at = at(8, 15, 30);
    // Only this time has a fraction, so the byte comparison covers both written forms, "30Z" and
    // "30.123Z".
    p.updated_at = at(8, 15, 30, 123ms);
    return p;
}

// A program document around the given step objects.
std::string document_with_steps(const std::string& steps) {
    // Exactly 137 characters stand before the step text, all on one line, so a step begins at
    // column 138. The columns in the error test count on this: the step "[]" ends at column 139.
    return R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"n","created_at":"2025-03-01T08:15:30Z",)"
           R"("updated_at":"2025-03-01T08:15:30Z","steps":[)" +
           steps + "]}";
}

TEST(ProgramJson, SampleProgramIsWrittenByteForByte) {
    const std::string expected =
        orvo_test::sample_program_file("0f8fad5b-d9cb-469f-a165-70867728950e", "2025-03-01T08:15:30Z",
                                       "2025-03-01T08:15:30.123Z");
    EXPECT_EQ(program_to_json(sample_glaze()), expected);
}

// The writer as it was before the file was written straight from the record: a document tree printed by
// write_pretty_json. It stays here as the reference for every byte of the file.
std::string reference_text(const Program& program) {
    using ojson = nlohmann::ordered_json;
    // ordered_json keeps keys in the order of insertion, whereas the plain json type would sort
    // them. The assignments below therefore have to follow the key order of the writer under test.
    ojson j = ojson::object();
    j["id"] = program.id.to_string();
    j["name"] = program.name;
    j["created_at"] = format_rfc3339(program.created_at);
    j["updated_at"] = format_rfc3339(program.updated_at);
    ojson steps = ojson::array();
    for (const Step& step : program.steps) {
        ojson s = ojson::object();
        s["type"] = std::string(step_kind_key(step.kind()));
        if (const MarkerStep* m = step.as_marker()) {
            s["notify"] = m->notify;
            // The key may only be touched when there is a note, since assigning through the index
            // operator creates it.
            if (m->note) s["note"] = *m->note;
        } else if (const RampStep* r = step.as_ramp()) {
            s["target_c"] = r->target_c;
            if (r->rate_c_per_min) s["rate_c_per_min"] = *r->rate_c_per_min;
            if (r->duration_min) s["duration_min"] = *r->duration_min;
            s["time_unit"] = std::string(time_unit_key(r->time_unit));
            s["notify"] = r->notify;
        } else if (const HoldStep* h = step.as_hold()) {
            s["duration_min"] = h->duration_min;
            s["time_unit"] = std::string(time_unit_key(h->time_unit));
            s["notify"] = h->notify;
        }
        steps.push_back(std::move(s));
    }
    j["steps"] = std::move(steps);
    return write_pretty_json(j);
}

TEST(ProgramJson, FileBytesAreThoseOfTheDocumentPrinter) {
    // Covers escapes, control characters, multi-byte characters and, in the last three entries,
    // bytes that are not valid UTF-8. The entry beginning with a zero byte needs its explicit
    // length, because a plain literal would end there and give an empty string.
    static const std::string texts[] = {"", "Glasur", "Ärger \"quoted\" \\ / \t\x01", std::string("\0\x1f\x7f", 3),
                                        "🔥 → °C", "bad \xff byte", "cut \xc3", "\xed\xa0\x80"};
    // Values where number printing tends to change form: signed zero, whole numbers, very large
    // and very small exponents, the smallest and largest positive doubles, and a fraction with no
    // short decimal form.
    static const double numbers[] = {0.0, -0.0, 200.0, 0.1, 1e21, 1e16, 1e15, 1.5e-7, 0.00001, 5e-324,
                                     std::numeric_limits<double>::max(), 1.0 / 60.0};
    // The fixed seed gives the same programs on each run, and draws inside braced lists happen
    // from left to right. The index printed on a failure therefore names the same program again.
    std::mt19937_64 rng(16);
    const auto text = [&] { return texts[rng() % std::size(texts)]; };
    const auto number = [&] {
        if (rng() % 2 == 0) return numbers[rng() % std::size(numbers)];
        for (;;) {
            // Reinterprets 64 random bits as a double, which spreads the values over the whole
            // exponent range. About one pattern in 2048 is an infinity or a NaN; those are drawn
            // again because the writer throws on them.
            const double d = std::bit_cast<double>(rng());
            if (std::isfinite(d)) return d;
        }
    };
    const auto maybe = [&]() -> std::optional<double> {
        // A third of the draws are absent. Rate and duration are drawn independently, so ramps
        // with both, which a valid program does not hold, are compared too.
        if (rng() % 3 == 0) return std::nullopt;
        return number();
    };
    const auto unit = [&] { return static_cast<TimeUnit>(rng() % 3); };
    EXPECT_EQ(program_to_json(sample_glaze()), reference_text(sample_glaze()));
    for (int i = 0; i < 1000; ++i) {
        Program p = sample_glaze();
        p.name = text();
        // Dropping two bits keeps the count non-negative and below 2^62 nanoseconds, which spans
        // the years 1970 to 2116.
        p.created_at = UtcTime{std::chrono::nanoseconds{static_cast<std::int64_t>(rng() >> 2)}};
        p.steps.clear();
        // Zero to six steps of random kinds in random order. Zero covers the empty array, and the
        // writer does not care whether start and end stand where a valid program has them.
        for (auto n = rng() % 7; n > 0; --n) {
            switch (rng() % 5) {
                case 0:
                    p.steps.push_back(Step::start(MarkerStep{rng() % 2 == 0, rng() % 2 == 0 ? std::optional(text())
                                                                                          : std::nullopt}));
                    break;
                case 1:
                    p.steps.push_back(Step::heat(RampStep{number(), maybe(), maybe(), unit(), rng() % 2 == 0}));
                    break;
                case 2:
                    p.steps.push_back(Step::hold(HoldStep{number(), unit(), rng() % 2 == 0}));
                    break;
                case 3:
                    p.steps.push_back(Step::cool(RampStep{number(), maybe(), maybe(), unit(), rng() % 2 == 0}));
                    break;
                default:
                    p.steps.push_back(Step::end(MarkerStep{rng() % 2 == 0, std::nullopt}));
                    break;
            }
        }
        ASSERT_EQ(program_to_json(p), reference_text(p)) << i;
    }
}

TEST(ProgramJson, WrittenProgramReadsBackEqualToTheNanosecond) {
    Program p = sample_glaze();
    p.name = "Ärger \"quoted\" \\ / \t\x01 Glasur";
    p.created_at = at(23, 59, 59, 123456789ns);
    p.updated_at = at(0, 0, 0, 5us);
    // Each insertion goes to position 1 and pushes the earlier ones back, so the list ends up as
    // the sample's first step, hold, second start, heat, then the rest. A start step in the middle
    // is fine here because reading does not validate.
    p.steps.insert(p.steps.begin() + 1, Step::heat(RampStep{1400.0, std::nullopt, 0.1, TimeUnit::Hours, true}));
    p.steps.insert(p.steps.begin() + 1, Step::start(MarkerStep{false, ""}));
    p.steps.insert(p.steps.begin() + 1, Step::hold(HoldStep{1e21, TimeUnit::Seconds, false}));

    const std::string text = program_to_json(p);
    auto back = program_from_json(text);
    ASSERT_TRUE(back.ok()) << back.error().text();
    // Compares the whole program, so a time cut to micro- or milliseconds would fail on the 789 at
    // the end of created_at.
    EXPECT_EQ(back.value(), p);
    // Escapes as JSON requires them, everything else as UTF-8.
    EXPECT_NE(text.find(R"("name": "Ärger \"quoted\" \\ / \t\u0001 Glasur")"), std::string::npos);
    // A large number keeps its exponent form, while a whole number such as 80 is written as 80.0.
    EXPECT_NE(text.find(R"("duration_min": 1e21)"), std::string::npos);
    EXPECT_NE(text.find(R"("note": "")"), std::string::npos);
}

TEST(ProgramJson, EmptyStepListIsWrittenAsEmptyArray) {
    Program p = sample_glaze();
    p.steps.clear();
    const std::string text = program_to_json(p);
    // The expected ending is 13 characters long, counting the line break. Taking exactly the tail
    // also shows that nothing, not even a newline, follows the closing brace.
    EXPECT_EQ(text.substr(text.size() - 13), "\"steps\": []\n}");
    auto back = program_from_json(text);
    ASSERT_TRUE(back.ok());
    EXPECT_TRUE(back->steps.empty());
}

// One accepted spelling of a step, the value it has to give, and the single form in which it is
// written again.
struct StepCase {
    const char* name;
    std::string json;
    Step expected;
    const char* rewritten;  // the step object as the writer puts it back, on one line without blanks
};

TEST(ProgramJson, ReaderAcceptsEveryFormOfAStep) {
    // Absent keys take the struct's defaults, minutes and no notify, and a null rate counts as
    // absent. With the tag last, the kind is known only after the other keys; the odd "target_c"
    // object then does no harm, because a hold step has no such field. Array steps give the tag
    // first and the payload values in field order, and may leave off trailing ones: ["start"] is a
    // complete step.
    const StepCase cases[] = {
        {"cool with target only", R"({"type":"cool","target_c":80})",
         Step::cool(RampStep{80.0, std::nullopt, std::nullopt, TimeUnit::Minutes, false}),
         R"({"type":"cool","target_c":80.0,"time_unit":"minutes","notify":false})"},
        {"null rate is no rate", R"({"type":"heat","target_c":200,"rate_c_per_min":null,"duration_min":2.5})",
         Step::heat(RampStep{200.0, std::nullopt, 2.5, TimeUnit::Minutes, false}),
         R"({"type":"heat","target_c":200.0,"duration_min":2.5,"time_unit":"minutes","notify":false})"},
        {"empty note kept", R"({"type":"start","note":""})", Step::start(MarkerStep{false, ""}),
         R"({"type":"start","notify":false,"note":""})"},
        {"no note", R"({"type":"end","notify":true,"note":null})", Step::end(MarkerStep{true, std::nullopt}),
         R"({"type":"end","notify":true})"},
        {"type last, unknown keys skipped",
         R"({"target_c":{"x":[1,2]},"duration_min":3,"extra":null,"type":"hold","time_unit":"hours"})",
         Step::hold(HoldStep{3.0, TimeUnit::Hours, false}),
         R"({"type":"hold","duration_min":3.0,"time_unit":"hours","notify":false})"},
        {"unit as index", R"({"type":"hold","duration_min":3,"time_unit":0})",
         Step::hold(HoldStep{3.0, TimeUnit::Seconds, false}),
         R"({"type":"hold","duration_min":3.0,"time_unit":"seconds","notify":false})"},
        {"unit as one-key object", R"({"type":"hold","duration_min":3,"time_unit":{"hours":null}})",
         Step::hold(HoldStep{3.0, TimeUnit::Hours, false}),
         R"({"type":"hold","duration_min":3.0,"time_unit":"hours","notify":false})"},
        {"positional ramp", R"(["heat",300,null,10,"hours",true])",
         Step::heat(RampStep{300.0, std::nullopt, 10.0, TimeUnit::Hours, true}),
         R"({"type":"heat","target_c":300.0,"duration_min":10.0,"time_unit":"hours","notify":true})"},
        {"positional marker", R"(["start"])", Step::start(MarkerStep{false, std::nullopt}),
         R"({"type":"start","notify":false})"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = program_from_json(document_with_steps(c.json));
        ASSERT_TRUE(p.ok()) << p.error().text();
        // Stops the test here on a wrong count, since the lines below index the first step.
        ASSERT_EQ(p->steps.size(), 1u);
        EXPECT_EQ(p->steps[0], c.expected);
        // Parsing and dumping again strips the indentation but keeps the key order, so the
        // comparison still notices a key written in the wrong place.
        EXPECT_EQ(nlohmann::ordered_json::parse(program_to_json(p.value()))["steps"][0].dump(), c.rewritten);
    }
}

TEST(ProgramJson, ReaderAcceptsOtherTextFormsAndDoesNotValidate) {
    // Offset time converted to UTC, 32-digit upper-case id, keys in another order, a blank name, no steps and
    // unknown keys: all read as written.
    const std::string text = "  {\"steps\": [], \"name\": \" \", \"x\": [{\"y\": 1}],\n"
                             " \"id\": \"0F8FAD5BD9CB469FA16570867728950E\",\n"
                             " \"updated_at\": \"2025-03-01t08:15:30.5z\",\n"
                             " \"created_at\": \"2025-03-01T10:15:30+02:00\"}\n\t ";
    // Lower-case "t" and "z" in a time are accepted, and so are blanks and line breaks around the
    // document.
    auto p = program_from_json(text);
    ASSERT_TRUE(p.ok()) << p.error().text();
    EXPECT_EQ(p->id, kId);
    EXPECT_EQ(p->name, " ");
    EXPECT_EQ(p->created_at, at(8, 15, 30));
    EXPECT_EQ(p->updated_at, at(8, 15, 30, 500ms));
    const std::string back = program_to_json(p.value());
    // Whatever form was read, one form is written: 10:15:30+02:00 comes back as 08:15:30Z, and the
    // id gets its dashes and lower-case letters.
    EXPECT_NE(back.find(R"("created_at": "2025-03-01T08:15:30Z")"), std::string::npos);
    EXPECT_NE(back.find(R"("id": "0f8fad5b-d9cb-469f-a165-70867728950e")"), std::string::npos);

    // The program itself may be an array too, with its five values in the order id, name,
    // created_at, updated_at, steps.
    auto positional = program_from_json(
        R"(["0f8fad5b-d9cb-469f-a165-70867728950e","P","2025-03-01T08:15:30Z","2025-03-01T08:15:30Z",[["end"]]])");
    ASSERT_TRUE(positional.ok()) << positional.error().text();
    EXPECT_EQ(positional->name, "P");
    // The missing payload gives a bare marker without note or notify, not the default end step
    // that a new program receives.
    EXPECT_EQ(positional->steps, std::vector<Step>{Step::end(MarkerStep{false, std::nullopt})});
}

// The message is compared in full, so both its wording and its position are fixed by these cases.
struct ErrorCase {
    const char* name;
    std::string json;
    std::string message;
};

TEST(ProgramJson, ReaderErrorsNameTheFaultAndWhereReadingStopped) {
    // This head is 56 characters long and the times add 71. Without steps the closing brace is
    // column 128, where the missing field is reported; a second "id" key after the head ends at
    // column 60.
    const std::string head = R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"n",)";
    const std::string times = R"("created_at":"2025-03-01T08:15:30Z","updated_at":"2025-03-01T08:15:30Z")";
    // Where a fault is reported depends on its level. A bad value in the program's own fields is
    // placed at the value: the wrong time ends at 56 + 35 = 91. A fault in a step's payload is
    // placed at the step's closing brace: the cool step with "80" is 31 characters long, so 137 +
    // 31 = 168. Columns start again on each line, hence 11 in the two-line case. "[1]" counts as
    // an array-form program, so the complaint is about its id.
    const ErrorCase cases[] = {
        {"missing steps", head + times + "}", "missing field `steps` at line 1 column 128"},
        {"missing id", R"({"name":"n"})", "missing field `id` at line 1 column 12"},
        {"duplicate id", head + R"("id":"x"})", "duplicate field `id` at line 1 column 60"},
        {"bad id", R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950"})",
         "invalid value: string \"0f8fad5b-d9cb-469f-a165-70867728950\", expected a formatted UUID string at line 1 "
         "column 43"},
        {"id not a string", R"({"id":7})", "invalid type: integer `7`, expected a formatted UUID string at line 1 column 7"},
        {"bad time", head + R"("created_at":"2025-02-30T08:15:30Z"})",
         "invalid value: string \"2025-02-30T08:15:30Z\", expected an RFC 3339 formatted date and time string at line "
         "1 column 91"},
        {"steps not an array", head + times + R"(,"steps":{}})",
         "invalid type: map, expected a sequence at line 1 column 138"},
        // A bad or repeated tag stops reading where it stands; a missing one is noticed at the step's end.
        {"capitalised kind", document_with_steps(R"({"type":"Heat","target_c":1})"),
         "unknown variant `Heat`, expected one of `start`, `heat`, `hold`, `cool`, `end` at line 1 column 151"},
        {"unknown kind before a second tag", document_with_steps(R"({"type":"Heat","type":"end"})"),
         "unknown variant `Heat`, expected one of `start`, `heat`, `hold`, `cool`, `end` at line 1 column 151"},
        {"positional unknown kind", document_with_steps(R"(["Heat",1])"),
         "unknown variant `Heat`, expected one of `start`, `heat`, `hold`, `cool`, `end` at line 1 column 144"},
        {"kind not a string", document_with_steps(R"({"type":true})"),
         "invalid type: boolean `true`, expected variant identifier at line 1 column 149"},
        {"missing type", document_with_steps(R"({"target_c":1})"), "missing field `type` at line 1 column 151"},
        {"empty positional step", document_with_steps("[]"), "missing field `type` at line 1 column 139"},
        {"type twice", document_with_steps(R"({"type":"end","type":"end"})"),
         "duplicate field `type` at line 1 column 157"},
        {"missing target", document_with_steps(R"({"type":"heat","rate_c_per_min":5})"),
         "missing field `target_c` at line 1 column 171"},
        {"missing hold time", document_with_steps(R"({"type":"hold"})"),
         "missing field `duration_min` at line 1 column 152"},
        {"payload key twice", document_with_steps(R"({"type":"hold","duration_min":1,"duration_min":2})"),
         "duplicate field `duration_min` at line 1 column 186"},
        {"target as string", document_with_steps(R"({"type":"cool","target_c":"80"})"),
         "invalid type: string \"80\", expected f64 at line 1 column 168"},
        {"target null", document_with_steps(R"({"type":"cool","target_c":null})"),
         "invalid type: null, expected f64 at line 1 column 168"},
        {"notify null", document_with_steps(R"({"type":"start","notify":null})"),
         "invalid type: null, expected a boolean at line 1 column 167"},
        {"unknown unit", document_with_steps(R"({"type":"hold","duration_min":1,"time_unit":"minute"})"),
         "unknown variant `minute`, expected one of `seconds`, `minutes`, `hours` at line 1 column 190"},
        {"unit index out of range", document_with_steps(R"({"type":"hold","duration_min":1,"time_unit":3})"),
         "invalid value: integer `3`, expected variant index 0 <= i < 3 at line 1 column 183"},
        {"not an object", "[1]", "invalid type: integer `1`, expected a formatted UUID string at line 1 column 2"},
        {"too short positional", R"(["0f8fad5b-d9cb-469f-a165-70867728950e"])",
         "invalid length 1, expected struct Program with 5 elements at line 1 column 40"},
        {"number at top", "5", "invalid type: integer `5`, expected struct Program at line 1 column 1"},
        {"trailing characters", head + times + R"(,"steps":[]} x)", "trailing characters at line 1 column 141"},
        {"second line", "{\n  \"id\": 1.5\n}", "invalid type: floating point `1.5`, expected a formatted UUID string "
                                                 "at line 2 column 11"},
        {"too deep", std::string(200, '['), "recursion limit exceeded at line 1 column 129"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = program_from_json(c.json);
        // The error may only be asked for once the read is known to have failed.
        ASSERT_FALSE(p.ok());
        EXPECT_EQ(p.error().text(), c.message);
    }
}

TEST(ProgramJson, SyntaxErrorsCarryThePosition) {
    // Empty text, an unclosed object, a misspelled literal, an unclosed string, a missing colon
    // and a number beyond the largest double, about 1.8e308. Only the presence of a position is
    // checked here, not the wording.
    for (const char* text : {"", "{", "{\"id\": tru}", "{\"id\": \"abc", "{\n\"id\" 1}", "{\"a\":1e400}"}) {
        SCOPED_TRACE(text);
        auto p = program_from_json(text);
        ASSERT_FALSE(p.ok());
        EXPECT_NE(p.error().text().find(" at line "), std::string::npos) << p.error().text();
    }
    // For the missing colon, the start of the message is fixed as well.
    EXPECT_EQ(program_from_json("{\n\"id\" 1}").error().text().substr(0, 6), "syntax");
}

}  // namespace
}  // namespace orvo_core

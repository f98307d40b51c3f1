/*
 * Pins the protocol file from both sides: the exact bytes written and the exact errors given when
 * reading. Writing is compared with one text spelled out in full and with reference_text, which
 * builds a document tree from the same run, for random runs and for a run that grows between
 * saves. Reading is fed hand-made texts on a single line, so that the expected columns can be
 * counted from the fixed head kHead. Each faulty text goes through both the full and the summary
 * reader, which must agree. The random tests use fixed seeds, though the ids are new each time.
 */
#include "orvo_core/src/protocol_json.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <date/date.h>
#include <nlohmann/json.hpp>

#include "orvo_core/src/rfc3339.hpp"

namespace orvo_core {
namespace {

using namespace std::chrono_literals;
using Event = ProtocolEvent;

// Offsets count from 08:00 UTC on 1 March 2025, so at(5s + 123456us) is 08:00:05.123456.
UtcTime at(std::chrono::nanoseconds since_8h) { return date::sys_days{date::year{2025} / 3 / 1} + 8h + since_8h; }

// Holds each event kind once, not a believable run: it is finished at 3 minutes and aborted at 10.
// The times cover whole seconds and fractions down to milliseconds, microseconds and nanoseconds,
// and the name and error message contain characters that JSON has to escape.
ProtocolRun every_kind() {
    ProtocolRun run;
    run.id = *Uuid::parse("6f1c2b4e-8a5d-4c3b-9e7f-0123456789ab");
    run.program_id = *Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    run.program_name = "Glasur \"Blau\"";
    run.started_at = at(0s);
    run.finished_at = at(10min + 123ms);
    run.status = ProtocolStatus::Aborted;
    run.events = {
        Event::Started{at(0s)},
        Event::StepStarted{at(0s), 0, "Start"},
        Event::WaitingAck{at(0s), 0, "Start: Ofen beladen"},
        Event::AckConfirmed{at(5s + 123456us), 0},
        Event::TempSample{at(30s), 20.5, true},
        Event::StepFinished{at(1min), 1},
        Event::StepSkipped{at(2min + 1ns), 2},
        Event::Finished{at(3min)},
        Event::Error{at(4min), "Fühler\n"},
        Event::Aborted{at(10min + 123ms), "Abgebrochen"},
    };
    return run;
}

TEST(ProtocolJson, EveryEventKindIsWrittenInItsKeyOrder) {
    // Spelled out by hand, so it depends on neither the writer nor reference_text. The fractions
    // show that a time is written with no, 3, 6 or 9 decimals, as many groups as it needs.
    const std::string expected = R"({
  "id": "6f1c2b4e-8a5d-4c3b-9e7f-0123456789ab",
  "program_id": "0f8fad5b-d9cb-469f-a165-70867728950e",
  "program_name": "Glasur \"Blau\"",
  "started_at": "2025-03-01T08:00:00Z",
  "finished_at": "2025-03-01T08:10:00.123Z",
  "status": "aborted",
  "events": [
    {
      "kind": "started",
      "at": "2025-03-01T08:00:00Z"
    },
    {
      "kind": "step_started",
      "at": "2025-03-01T08:00:00Z",
      "step_index": 0,
      "step_label": "Start"
    },
    {
      "kind": "waiting_ack",
      "at": "2025-03-01T08:00:00Z",
      "step_index": 0,
      "message": "Start: Ofen beladen"
    },
    {
      "kind": "ack_confirmed",
      "at": "2025-03-01T08:00:05.123456Z",
      "step_index": 0
    },
    {
      "kind": "temp_sample",
      "at": "2025-03-01T08:00:30Z",
      "temp_c": 20.5,
      "heater_on": true
    },
    {
      "kind": "step_finished",
      "at": "2025-03-01T08:01:00Z",
      "step_index": 1
    },
    {
      "kind": "step_skipped",
      "at": "2025-03-01T08:02:00.000000001Z",
      "step_index": 2
    },
    {
      "kind": "finished",
      "at": "2025-03-01T08:03:00Z"
    },
    {
      "kind": "error",
      "at": "2025-03-01T08:04:00Z",
      "message": "Fühler\n"
    },
    {
      "kind": "aborted",
      "at": "2025-03-01T08:10:00.123Z",
      "reason": "Abgebrochen"
    }
  ]
})";
    const ProtocolRun run = every_kind();
    EXPECT_EQ(protocol_to_json(run), expected);
    auto back = protocol_from_json(expected);
    ASSERT_TRUE(back.ok()) << back.error().text();
    // Equality covers the times to the nanosecond, and the step skipped at 2 minutes and 1 ns
    // would show a loss.
    EXPECT_EQ(back.value(), run);
}

TEST(ProtocolJson, RunningProtocolHasNoFinishTimeUntilItEnds) {
    ProtocolLog log = ProtocolLog::start(Uuid::new_v4(), "Test");
    const std::string running = protocol_to_json(log.run());
    // The key must be missing altogether, not present with null.
    EXPECT_EQ(running.find("finished_at"), std::string::npos);
    EXPECT_NE(running.find("\"status\": \"running\""), std::string::npos);

    log.finish();
    const std::string finished = protocol_to_json(log.run());
    const auto started = finished.find("\"started_at\"");
    const auto finish = finished.find("\"finished_at\"");
    const auto status = finished.find("\"status\": \"finished\"");
    ASSERT_NE(finish, std::string::npos);
    // Positions in the text stand for key order: the finish time belongs between the start time
    // and the status.
    EXPECT_LT(started, finish);
    EXPECT_LT(finish, status);
    auto back = protocol_from_json(finished);
    ASSERT_TRUE(back.ok()) << back.error().text();
    // Unlike the fixed times above, these come from the clock, so whatever fraction it delivers
    // has to survive the text.
    EXPECT_EQ(back.value(), log.run());
}

// The writer as it was before the file was written straight from the record: a document tree printed by
// write_pretty_json. It stays here as the reference for every byte of the file.
std::string reference_text(const ProtocolRun& run) {
    using ojson = nlohmann::ordered_json;
    // A list of its own, not the writer's event_kinds, so that a swapped name there shows up as a
    // difference.
    static const char* const kinds[] = {"started",       "step_started", "waiting_ack", "ack_confirmed",
                                        "temp_sample",   "step_finished", "step_skipped", "finished",
                                        "aborted",       "error"};
    // An ordered_json object keeps the order of insertion, so the assignments below decide the key
    // order. The plain json type would sort the keys.
    ojson j = ojson::object();
    j["id"] = run.id.to_string();
    j["program_id"] = run.program_id.to_string();
    j["program_name"] = run.program_name;
    j["started_at"] = format_rfc3339(run.started_at);
    if (run.finished_at) j["finished_at"] = format_rfc3339(*run.finished_at);
    j["status"] = std::string(protocol_status_key(run.status));
    ojson events = ojson::array();
    for (const Event& event : run.events) {
        ojson e = ojson::object();
        e["kind"] = kinds[event.index()];
        e["at"] = format_rfc3339(event.at());
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, Event::StepStarted>) {
                    e["step_index"] = v.step_index;
                    e["step_label"] = v.step_label;
                } else if constexpr (std::is_same_v<T, Event::WaitingAck>) {
                    e["step_index"] = v.step_index;
                    e["message"] = v.message;
                } else if constexpr (std::is_same_v<T, Event::AckConfirmed> ||
                                     std::is_same_v<T, Event::StepFinished> || std::is_same_v<T, Event::StepSkipped>) {
                    e["step_index"] = v.step_index;
                } else if constexpr (std::is_same_v<T, Event::TempSample>) {
                    e["temp_c"] = v.temp_c;
                    e["heater_on"] = v.heater_on;
                } else if constexpr (std::is_same_v<T, Event::Aborted>) {
                    e["reason"] = v.reason;
                } else if constexpr (std::is_same_v<T, Event::Error>) {
                    e["message"] = v.message;
                }
            },
            event.value);
        events.push_back(std::move(e));
    }
    j["events"] = std::move(events);
    return write_pretty_json(j);
}

// Texts with every escape, non-ASCII text and broken UTF-8 (written with U+FFFD in place of the broken bytes).
const std::string kTexts[] = {"", "Glasur 1", "Abkühlen", "Glasur \"Blau\" \\ /", std::string("\0\x01\x1f\x7f", 4),
                              "\b\f\n\r\t", "🔥 → °C", "bad \xff byte", "cut \xc3", "\xed\xa0\x80", "\xc0\xaf"};

// A run with a random mix of every kind of event, texts and numbers from the edges, and times to the nanosecond.
ProtocolRun random_run(std::mt19937_64& rng) {
    // Includes both zeros, the smallest and largest positive doubles, sizes near changes of
    // notation, and a value that needs 17 digits.
    static const double temps[] = {0.0,  -0.0, 20.0, 1450.5, 0.1, 1e21, -1e21, 1e16, 1e15, 1.5e-7, 0.00001, 5e-324,
                                   std::numeric_limits<double>::max(), 20.416666666666668, 123456789.125};
    // 4294967296 is the first value that no longer fits in 32 bits.
    static const std::size_t indices[] = {0, 1, 9, 10, 4294967296ULL, std::numeric_limits<std::size_t>::max()};
    const auto text = [&] { return kTexts[rng() % std::size(kTexts)]; };
    const auto time = [&] {
        // Whole seconds, milliseconds, microseconds or nanoseconds, across the years the files can hold.
        static const std::int64_t grains[] = {1'000'000'000, 1'000'000, 1'000, 1};
        const std::int64_t grain = grains[rng() % 4];
        // The draw lies within 2^61 ns, about 73 years, on either side of 1970. Dividing and
        // multiplying by the grain cuts off the finer digits: with a grain of 1'000'000, 1'234'567
        // becomes 1'000'000.
        const auto span = static_cast<std::int64_t>(rng() % (std::uint64_t{1} << 62)) - (std::int64_t{1} << 61);
        return UtcTime{std::chrono::nanoseconds{span / grain * grain}};
    };
    const auto temp = [&] {
        if (rng() % 2 == 0) return temps[rng() % std::size(temps)];
        for (;;) {
            // Any bit pattern can come up, which reaches magnitudes the list above lacks.
            // Infinities and NaN are drawn again, because the writer throws on them.
            const double d = std::bit_cast<double>(rng());
            if (std::isfinite(d)) return d;
        }
    };
    ProtocolRun run;
    // Ids come from new_v4 and not from rng, so they differ between executions while all else
    // repeats with the seed.
    run.id = Uuid::new_v4();
    run.program_id = Uuid::new_v4();
    run.program_name = text();
    run.started_at = time();
    if (rng() % 2 == 0) run.finished_at = time();
    // Drawn without regard to the finish time or the events. The writer copies what it is given,
    // so a running protocol with a finish time has to come out as it is.
    run.status = static_cast<ProtocolStatus>(rng() % 3);
    // Gives 0 to 11 events, so the empty list comes up as well.
    for (auto n = rng() % 12; n > 0; --n) {
        const std::size_t index = indices[rng() % std::size(indices)];
        switch (rng() % 10) {
            case 0: run.events.push_back(Event::Started{time()}); break;
            // Braces evaluate their values from left to right, so time() draws from rng before
            // text() and a seed gives the same run again.
            case 1: run.events.push_back(Event::StepStarted{time(), index, text()}); break;
            case 2: run.events.push_back(Event::WaitingAck{time(), index, text()}); break;
            case 3: run.events.push_back(Event::AckConfirmed{time(), index}); break;
            case 4: run.events.push_back(Event::TempSample{time(), temp(), rng() % 2 == 0}); break;
            case 5: run.events.push_back(Event::StepFinished{time(), index}); break;
            case 6: run.events.push_back(Event::StepSkipped{time(), index}); break;
            case 7: run.events.push_back(Event::Finished{time()}); break;
            case 8: run.events.push_back(Event::Aborted{time(), text()}); break;
            default: run.events.push_back(Event::Error{time(), text()}); break;
        }
    }
    return run;
}

TEST(ProtocolJson, FileBytesAreThoseOfTheDocumentPrinter) {
    // The shape of a run with neither a finish time nor events: one key is absent and the list is
    // empty.
    ProtocolRun no_events = every_kind();
    no_events.events.clear();
    no_events.finished_at.reset();
    for (const ProtocolRun& run : {every_kind(), no_events}) EXPECT_EQ(protocol_to_json(run), reference_text(run));

    std::mt19937_64 rng(16);
    for (int i = 0; i < 2000; ++i) {
        const ProtocolRun run = random_run(rng);
        // Stops at the first difference; the number tells which draw it was.
        ASSERT_EQ(protocol_to_json(run), reference_text(run)) << i;
    }
}

TEST(ProtocolJson, GrowingRunIsWrittenAsAWholeAtEverySave) {
    // As the runner saves: the same run with more events each time (none, one or several) and its head changing
    // at the end, then another run through the same text.
    std::mt19937_64 rng(7);
    // Only the id, program id, name and start time of the random run stay; the rest is reset to
    // that of a run just begun.
    ProtocolRun run = random_run(rng);
    run.events.clear();
    run.finished_at.reset();
    run.status = ProtocolStatus::Running;
    ProtocolText text;
    // The first save has no events, so nothing is kept from it and the next save must put the
    // first event into the list without a leading comma.
    EXPECT_EQ(text.of(run), reference_text(run));
    const ProtocolRun more = every_kind();
    std::size_t next = 0;
    // The saves see 1, 1, 2, 4 and 10 events, which uses each event of every_kind once. The 0 is a
    // save in which nothing new happened, and the kept text must come out unchanged.
    for (const std::size_t added : {1, 0, 1, 2, 6}) {
        for (std::size_t i = 0; i < added; ++i) run.events.push_back(more.events[next++ % more.events.size()]);
        // Only the last round adds 6. Finish time and status then change after earlier saves wrote
        // the head, which shows that the head is not kept.
        if (added == 6) {
            run.finished_at = run.events.back().at();
            run.status = ProtocolStatus::Finished;
        }
        ASSERT_EQ(text.of(run), reference_text(run)) << run.events.size();
    }
    const ProtocolRun other = random_run(rng);
    // This run has its own id, so the kept events must be dropped, whether it has fewer events
    // than the last one or more.
    EXPECT_EQ(text.of(other), reference_text(other));
}

TEST(ProtocolJson, EventThatCannotBeWrittenLeavesNothingOfItselfInTheKeptText) {
    ProtocolRun run = every_kind();
    ProtocolText text;
    // Ten events are kept from here on, and the failing one comes eleventh.
    ASSERT_EQ(text.of(run), reference_text(run));
    // The sample's temperature comes before its heater flag, so the failing write has already laid out part of
    // the event; a later save of the same events must still come out whole.
    run.events.push_back(Event::TempSample{at(11min), std::numeric_limits<double>::quiet_NaN(), true});
    EXPECT_THROW(text.of(run), JsonWriteError);
    // Replacing the event is allowed, as it was never counted as written. The next call lays out
    // this one alone behind the ten that are kept.
    run.events.back() = Event::TempSample{at(11min), 21.0, true};
    EXPECT_EQ(text.of(run), reference_text(run));
}

// 152 characters long and ending in a comma. Columns below build on this: with "events":[]}
// appended, the text ends at column 164, where the missing status is reported.
const std::string kHead = R"({"id":"6f1c2b4e-8a5d-4c3b-9e7f-0123456789ab",)"
                          R"("program_id":"0f8fad5b-d9cb-469f-a165-70867728950e","program_name":"P",)"
                          R"("started_at":"2025-03-01T08:00:00Z",)";

// `status` is any run of head fields that ends in a comma, not just the status. With the default,
// 152 + 19 + 10 characters come before the events, so the first one starts at column 182.
std::string with_events(const std::string& events, const std::string& status = R"("status":"running",)") {
    return kHead + status + R"("events":[)" + events + "]}";
}

TEST(ProtocolJson, ReaderAcceptsOtherOrdersFormsAndUnknownKeys) {
    // Each text holds one event in an unusual form. The time 10:00:30+02:00 is the same moment as
    // 08:00:30Z, the integer 800 is read as a double, the key "x" is passed over, and in the
    // positional form the kind comes first.
    const struct {
        const char* name;
        std::string json;
        Event event;
    } cases[] = {
        {"at before kind", R"({"at":"2025-03-01T08:00:00Z","kind":"started"})", Event::Started{at(0s)}},
        {"integer temperature and unknown key",
         R"({"kind":"temp_sample","at":"2025-03-01T10:00:30+02:00","temp_c":800,"heater_on":false,"x":[1]})",
         Event::TempSample{at(30s), 800.0, false}},
        {"positional event", R"(["step_started","2025-03-01T08:00:00Z",3,"Halten"])",
         Event::StepStarted{at(0s), 3, "Halten"}},
        {"error kind", R"({"kind":"error","at":"2025-03-01T08:00:00Z","message":"m"})", Event::Error{at(0s), "m"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = protocol_from_json(with_events(c.json));
        ASSERT_TRUE(run.ok()) << run.error().text();
        ASSERT_EQ(run->events.size(), 1u);
        EXPECT_EQ(run->events[0], c.event);
    }

    // finished_at null reads like no finish time; the one-key status object; an unknown top-level key is lost
    // when written again.
    auto run = protocol_from_json(with_events("", R"("finished_at":null,"status":{"finished":null},"extra":1,)"));
    ASSERT_TRUE(run.ok()) << run.error().text();
    EXPECT_EQ(run->finished_at, std::nullopt);
    EXPECT_EQ(run->status, ProtocolStatus::Finished);
    EXPECT_EQ(protocol_to_json(run.value()).find("extra"), std::string::npos);

    // Seven elements in the order of the keys, from the id to the event list.
    auto positional = protocol_from_json(
        R"(["6f1c2b4e-8a5d-4c3b-9e7f-0123456789ab","0f8fad5b-d9cb-469f-a165-70867728950e","P",)"
        R"("2025-03-01T08:00:00Z","2025-03-01T08:01:00Z","aborted",[]])");
    ASSERT_TRUE(positional.ok()) << positional.error().text();
    EXPECT_EQ(positional->finished_at, at(1min));
    EXPECT_EQ(positional->status, ProtocolStatus::Aborted);
}

TEST(ProtocolJson, ReaderErrors) {
    // The text ends in the event's last character followed by "]}", so two less than its length is
    // the column of that character. For {"kind":"finished"} the event covers columns 182 to 200
    // and the text has 202 characters.
    const auto end_of = [](const std::string& text) { return " at line 1 column " + std::to_string(text.size() - 2); };
    const std::string label_missing = with_events(R"({"kind":"step_started","at":"2025-03-01T08:00:00Z","step_index":1})");
    const std::string kind_missing = with_events(R"({"at":"2025-03-01T08:00:00Z"})");
    const std::string kind_twice = with_events(R"({"kind":"started","kind":"started","at":"2025-03-01T08:00:00Z"})");
    const std::string kind_unknown = with_events(R"({"kind":"paused","at":"2025-03-01T08:00:00Z"})");
    // This and the next text fail differently: -1 is an integer outside the range, while 1.0 is
    // not an integer at all, even though its value is whole.
    const std::string negative_index =
        with_events(R"({"kind":"step_finished","at":"2025-03-01T08:00:00Z","step_index":-1})");
    const std::string fractional_index =
        with_events(R"({"kind":"step_finished","at":"2025-03-01T08:00:00Z","step_index":1.0})");
    const std::string heater_number =
        with_events(R"({"kind":"temp_sample","at":"2025-03-01T08:00:00Z","temp_c":1,"heater_on":1})");
    const std::string at_missing = with_events(R"({"kind":"finished"})");
    // The kind is not counted in the length: of the two elements one is left, where time and
    // reason are expected.
    const std::string short_positional = with_events(R"(["aborted","2025-03-01T08:00:00Z"])");
    // Columns that are not taken from end_of are counted by hand. The event starts at 182, so in
    // {"kind":"paused"} the value ends at 197, and a second "kind" key after "started" ends at
    // 205. The repeated program_id fails at its key, 152 + 12 = 164, before its value is read.
    const struct {
        const char* name;
        std::string json;
        std::string message;
    } cases[] = {
        {"missing step_label", label_missing, "missing field `step_label`" + end_of(label_missing)},
        {"missing kind", kind_missing, "missing field `kind`" + end_of(kind_missing)},
        // A repeated or unknown tag fails where it stands, not at the event's end.
        {"kind twice", kind_twice, "duplicate field `kind` at line 1 column 205"},
        {"unknown kind", kind_unknown,
         "unknown variant `paused`, expected one of `started`, `step_started`, `waiting_ack`, `ack_confirmed`, "
         "`temp_sample`, `step_finished`, `step_skipped`, `finished`, `aborted`, `error` at line 1 column 197"},
        {"empty positional event", with_events("[]"), "missing field `kind` at line 1 column 183"},
        {"negative index", negative_index, "invalid value: integer `-1`, expected usize" + end_of(negative_index)},
        {"fractional index", fractional_index,
         "invalid type: floating point `1.0`, expected usize" + end_of(fractional_index)},
        {"heater not a boolean", heater_number,
         "invalid type: integer `1`, expected a boolean" + end_of(heater_number)},
        {"missing at", at_missing, "missing field `at`" + end_of(at_missing)},
        {"short positional event", short_positional,
         "invalid length 1, expected struct Aborted with 2 elements" + end_of(short_positional)},
        {"unknown status", with_events("", R"("status":"paused",)"),
         "unknown variant `paused`, expected one of `running`, `finished`, `aborted` at line 1 column 169"},
        {"missing events", kHead + R"("status":"running"})", "missing field `events` at line 1 column 171"},
        {"missing status", kHead + R"("events":[]})", "missing field `status` at line 1 column 164"},
        {"program_id twice", kHead + R"("program_id":"x"})", "duplicate field `program_id` at line 1 column 164"},
        {"bad finish time", kHead + R"("finished_at":"gestern"})",
         "invalid value: string \"gestern\", expected an RFC 3339 formatted date and time string at line 1 column "
         "175"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = protocol_from_json(c.json);
        ASSERT_FALSE(run.ok());
        EXPECT_EQ(run.error().text(), c.message);
        auto summary = protocol_summary_from_json(c.json);
        ASSERT_FALSE(summary.ok());
        // Compares the errors themselves, where the line above compared the full reader's text
        // with the expected one.
        EXPECT_EQ(summary.error(), run.error());
    }
}

TEST(ProtocolJson, SummaryReadsAndFailsAsTheWholeReader) {
    // The expected answers are those of the reader that built the whole tree before reading the record.
    const std::string bad_event = R"({"kind":"finished"})";
    const std::string good_event = R"({"kind":"finished","at":"2025-03-01T08:00:00Z"})";
    // Ends before the event list, so that the cases can write the list themselves, twice or as an
    // object.
    const std::string running = kHead + R"("status":"running",)";
    // 121 characters with the first six elements, null standing for no finish time. The list opens
    // at column 122 and a bad event in it ends at 141.
    const std::string positional = R"(["6f1c2b4e-8a5d-4c3b-9e7f-0123456789ab","0f8fad5b-d9cb-469f-a165-70867728950e",)"
                                   R"("P","2025-03-01T08:00:00Z",null,"running",)";
    // The text cut to 200 characters ends right behind its faulty event, with list and object
    // still open, and the syntax error is expected in place of the missing field. In the cases
    // with x, 18446744073709551616 is 2^64, and a count of 4 in place of 2 would mean that the
    // first pass was not thrown away.
    const struct {
        std::string text;
        std::string expected;  // "n events" or the error
    } cases[] = {
        {with_events(good_event + "," + good_event), "2 events"},
        {with_events(good_event, R"("status":"aborted","finished_at":"2025-03-01T09:00:00Z",)"), "1 events"},
        // The first fault in document order counts: a faulty event before or after a faulty field, the first of
        // two faulty events, a syntax error anywhere over all of them.
        {R"({"events":[)" + bad_event + R"(],"id":1})", "missing field `at` at line 1 column 30"},
        {R"({"id":1,"events":[)" + bad_event + "]}",
         "invalid type: integer `1`, expected a formatted UUID string at line 1 column 7"},
        {with_events(good_event + "," + bad_event + "," + R"(["aborted"])"),
         "missing field `at` at line 1 column 248"},
        {with_events(bad_event) + " x", "trailing characters at line 1 column 204"},
        {with_events(bad_event).substr(0, 200),
         "syntax error while parsing array - unexpected end of input; expected ']' at line 1 column 200"},
        // A second list fails as a duplicate after the first list's events, whatever it holds.
        {running + R"("events":[)" + good_event + R"(],"events":[)" + bad_event + "]}",
         "duplicate field `events` at line 1 column 238"},
        {running + R"("events":[)" + bad_event + R"(],"events":[]})", "missing field `at` at line 1 column 200"},
        {running + R"("events":{},"events":[]})", "invalid type: map, expected a sequence at line 1 column 182"},
        {running + R"("events":[[]],"x":{"events":[1]}})", "missing field `kind` at line 1 column 183"},
        // The positional form, whose seventh element is the list.
        {positional + "[" + good_event + "," + good_event + "]]", "2 events"},
        {positional + "[" + bad_event + "],[1]]", "missing field `at` at line 1 column 141"},
        {positional + "[],[1]]", "invalid length 8, expected struct ProtocolRun with 7 elements at line 1 column 128"},
        // Only the library's parser takes a byte order mark and an integer beyond 64 bits; after the list, that
        // integer makes the list be read a second time.
        {"\xef\xbb\xbf" + with_events(good_event), "1 events"},
        {running + R"("events":[)" + good_event + "," + good_event + R"(],"x":18446744073709551616})", "2 events"},
        {running + R"("events":[)" + good_event + "," + bad_event + R"(],"x":18446744073709551616})",
         "missing field `at` at line 1 column 248"},
        {"[]", "invalid length 0, expected struct ProtocolRun with 7 elements at line 1 column 2"},
        {"null", "invalid type: null, expected struct ProtocolRun at line 1 column 4"},
        {"", "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal at line 1 "
             "column 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto run = protocol_from_json(c.text);
        auto summary = protocol_summary_from_json(c.text);
        // Checked first and fatally, because below only one of the two results is looked at before
        // both are used.
        ASSERT_EQ(summary.ok(), run.ok());
        if (!run.ok()) {
            EXPECT_EQ(run.error().text(), c.expected);
            EXPECT_EQ(summary.error(), run.error());
            // There is no run or summary to compare after a failure.
            continue;
        }
        // The full reader counts the events it kept and the summary reader those that passed by;
        // the comparison below requires the same number from both.
        EXPECT_EQ(std::to_string(run->events.size()) + " events", c.expected);
        EXPECT_EQ(summary.value(), (ProtocolSummary{run->id, run->program_name, run->started_at, run->status,
                                                    run->events.size()}));
    }
}

}  // namespace
}  // namespace orvo_core

#include "orvo_core/src/protocol_json.hpp"

#include <gtest/gtest.h>

#include <date/date.h>

namespace orvo_core {
namespace {

using namespace std::chrono_literals;
using Event = ProtocolEvent;

UtcTime at(std::chrono::nanoseconds since_8h) { return date::sys_days{date::year{2025} / 3 / 1} + 8h + since_8h; }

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
    EXPECT_EQ(back.value(), run);
}

TEST(ProtocolJson, RunningProtocolHasNoFinishTimeUntilItEnds) {
    ProtocolLog log = ProtocolLog::start(Uuid::new_v4(), "Test");
    const std::string running = protocol_to_json(log.run());
    EXPECT_EQ(running.find("finished_at"), std::string::npos);
    EXPECT_NE(running.find("\"status\": \"running\""), std::string::npos);

    log.finish();
    const std::string finished = protocol_to_json(log.run());
    const auto started = finished.find("\"started_at\"");
    const auto finish = finished.find("\"finished_at\"");
    const auto status = finished.find("\"status\": \"finished\"");
    ASSERT_NE(finish, std::string::npos);
    EXPECT_LT(started, finish);
    EXPECT_LT(finish, status);
    auto back = protocol_from_json(finished);
    ASSERT_TRUE(back.ok()) << back.error().text();
    EXPECT_EQ(back.value(), log.run());
}

const std::string kHead = R"({"id":"6f1c2b4e-8a5d-4c3b-9e7f-0123456789ab",)"
                          R"("program_id":"0f8fad5b-d9cb-469f-a165-70867728950e","program_name":"P",)"
                          R"("started_at":"2025-03-01T08:00:00Z",)";

std::string with_events(const std::string& events, const std::string& status = R"("status":"running",)") {
    return kHead + status + R"("events":[)" + events + "]}";
}

TEST(ProtocolJson, ReaderAcceptsOtherOrdersFormsAndUnknownKeys) {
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

    auto positional = protocol_from_json(
        R"(["6f1c2b4e-8a5d-4c3b-9e7f-0123456789ab","0f8fad5b-d9cb-469f-a165-70867728950e","P",)"
        R"("2025-03-01T08:00:00Z","2025-03-01T08:01:00Z","aborted",[]])");
    ASSERT_TRUE(positional.ok()) << positional.error().text();
    EXPECT_EQ(positional->finished_at, at(1min));
    EXPECT_EQ(positional->status, ProtocolStatus::Aborted);
}

TEST(ProtocolJson, ReaderErrors) {
    const auto end_of = [](const std::string& text) { return " at line 1 column " + std::to_string(text.size() - 2); };
    const std::string label_missing = with_events(R"({"kind":"step_started","at":"2025-03-01T08:00:00Z","step_index":1})");
    const std::string kind_missing = with_events(R"({"at":"2025-03-01T08:00:00Z"})");
    const std::string kind_twice = with_events(R"({"kind":"started","kind":"started","at":"2025-03-01T08:00:00Z"})");
    const std::string kind_unknown = with_events(R"({"kind":"paused","at":"2025-03-01T08:00:00Z"})");
    const std::string negative_index =
        with_events(R"({"kind":"step_finished","at":"2025-03-01T08:00:00Z","step_index":-1})");
    const std::string fractional_index =
        with_events(R"({"kind":"step_finished","at":"2025-03-01T08:00:00Z","step_index":1.0})");
    const std::string heater_number =
        with_events(R"({"kind":"temp_sample","at":"2025-03-01T08:00:00Z","temp_c":1,"heater_on":1})");
    const std::string at_missing = with_events(R"({"kind":"finished"})");
    const std::string short_positional = with_events(R"(["aborted","2025-03-01T08:00:00Z"])");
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
    }
}

}  // namespace
}  // namespace orvo_core

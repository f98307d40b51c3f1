/*
 * Builds one finished firing in memory from arithmetic alone, relative to the current clock.
 * Events are appended in time order, and a single temperature value is carried from sample to
 * sample, so each reading depends on the one before. Every call draws new ids, so two calls with
 * the same number give distinct runs.
 */
#include "orvo_ui/bench/day_long_firing.hpp"

#include <chrono>
#include <cmath>
#include <string>

namespace orvo_bench {

using orvo_core::ProtocolEvent;

orvo_core::ProtocolRun day_long_firing(int n) {
    using namespace std::chrono;
    using E = ProtocolEvent;
    // Starts lie 24 hours apart: 0 begins 100 days ago, 99 one day ago.
    const orvo_core::UtcTime start = orvo_core::now_utc() - hours(24 * (protocol_count - n));
    orvo_core::ProtocolRun run{.id = orvo_core::Uuid::new_v4(),
                               .program_id = orvo_core::Uuid::new_v4(),
                               .program_name = "Steinzeug Langbrand " + std::to_string(n),
                               .started_at = start,
                               .finished_at = std::nullopt,
                               .status = orvo_core::ProtocolStatus::Finished,
                               .events = {}};
    run.events.push_back(E::Started{start});
    run.events.push_back(E::StepStarted{start, 0, "Start"});
    run.events.push_back(E::WaitingAck{start, 0, "Start: Ofen beladen"});
    run.events.push_back(E::AckConfirmed{start + seconds(40), 0});
    run.events.push_back(E::StepFinished{start + seconds(40), 0});
    run.events.push_back(E::StepStarted{start + seconds(40), 1, "Heizen"});
    const int samples = firing_hours * 120;
    double temp = 20.0;
    for (int i = 1; i <= samples; ++i) {
        const double minutes = i / 2.0;
        if (minutes < 10 * 60) {
            // Half a minute's rise; the 1199 heating samples climb from 20 to about 1209 °C.
            temp += 0.5 * 1.9833333333;  // heating at about 2 °C/min
        } else if (minutes < 12 * 60) {
            temp += 0.01 * std::sin(i * 0.7);  // holding near the top
        } else {
            // The excess over 20 °C decays by 0.2 per hour, leaving about 128 °C at the end.
            temp = 20.0 + (temp - 20.0) * std::exp(-0.2 * 0.5 / 60.0);  // natural cooling
        }
        const orvo_core::UtcTime at = start + seconds(40) + milliseconds(30'000LL * i + 137);
        run.events.push_back(E::TempSample{at, temp, minutes < 10 * 60});
        // Sample 1200 falls at 600 minutes and 1440 at 720, matching the limits above, so steps
        // change where the curve does.
        if (i == 1200 || i == 1440) {
            run.events.push_back(E::StepFinished{at, static_cast<std::size_t>(i == 1200 ? 1 : 2)});
            run.events.push_back(E::StepStarted{at, static_cast<std::size_t>(i == 1200 ? 2 : 3),
                                                i == 1200 ? "Halten" : "Abkühlen"});
        }
    }
    // The extra 500 ms keep the end behind the last sample, which carries 137 ms.
    const orvo_core::UtcTime end = start + seconds(40) + seconds(30 * samples) + milliseconds(500);
    run.events.push_back(E::StepFinished{end, 3});
    run.events.push_back(E::StepStarted{end, 4, "Ende"});
    run.events.push_back(E::StepFinished{end, 4});
    run.events.push_back(E::Finished{end});
    run.finished_at = end;
    return run;
}

}  // namespace orvo_bench

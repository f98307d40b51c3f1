/*
 * Builds a short ready-made firing in memory. Program::create supplies the program, and its step
 * list is then replaced as a whole by steps in running order.
 */
#include "orvo_core/src/sample_program.hpp"

namespace orvo_core {

Program sample_program() {
    Program program = Program::create("Beispiel Glasur");
    // The heat step sets a rate and leaves the duration empty: from 20 °C, 180 °C at 60 °C/min
    // take 3 minutes. With both empty, the cool step has only its target.
    program.steps = {
        Step::start(MarkerStep{.notify = true, .note = "Ofen beladen"}),
        Step::heat(RampStep{.target_c = 200.0,
                            .rate_c_per_min = 60.0,
                            .duration_min = std::nullopt,
                            .time_unit = TimeUnit::Minutes,
                            .notify = false}),
        Step::hold(HoldStep{.duration_min = 1.0, .time_unit = TimeUnit::Minutes, .notify = true}),
        Step::cool(RampStep{.target_c = 80.0,
                            .rate_c_per_min = std::nullopt,
                            .duration_min = std::nullopt,
                            .time_unit = TimeUnit::Minutes,
                            .notify = false}),
        Step::end(MarkerStep{.notify = true, .note = "Fertig"}),
    };
    return program;
}

}  // namespace orvo_core

/*
 * Maps a signal percentage to one, two or three bars with two comparisons and no range check, so
 * -5 gives 1 and 120 gives 3.
 */
#include "orvo_ui/ui/globals/records.hpp"

namespace orvo_ui {

int wifi_signal_bars(int signal_percent) {
    if (signal_percent <= 32) {
        return 1;
    }
    return signal_percent > 65 ? 3 : 2;
}

}  // namespace orvo_ui

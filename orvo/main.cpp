// The kiln controller's entry point. It takes no arguments; the data root is "data" in the working directory.

#include <cstdio>
#include <string>

#include "orvo_ui/src/app.hpp"

int main() {
    auto ran = orvo_ui::app::run();
    if (!ran) {
        const std::string line = "Fehler: " + ran.error() + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        return 1;
    }
    return 0;
}

// Renders the window for every registered case at every display size into PNG files, offscreen:
//   orvo_screenshots [name filter] -> <build dir>/screenshots/<case>_<width>x<height>.png
#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

#include "orvo_ui/ui/app_window.hpp"
#include "orvo_ui/ui/screenshots/screenshot_case.hpp"
#include "orvo_ui/ui/testing/view_model_access.hpp"

namespace orvo_ui::screenshots {

// A local static is built on first call, so cases can register from other files' static
// initialisers whatever order those run in.
std::vector<Case>& registry() {
    static std::vector<Case> all;
    return all;
}

bool add_case(const QString& name, Setup setup) {
    registry().push_back(Case{name, std::move(setup)});
    return true;
}

const std::vector<Case>& cases() { return registry(); }

// Tests root itself before its children, so a match higher up a branch wins over one below it. The
// walk follows visual children, not QObject ownership.
QQuickItem* find_item(QQuickItem* root, const QString& name) {
    if (!root) {
        return nullptr;
    }
    if (root->objectName() == name) {
        return root;
    }
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = find_item(child, name)) {
            return found;
        }
    }
    return nullptr;
}

namespace {

struct DisplaySize {
    int width;
    int height;
};

// The window's display sizes; each is also the design canvas, as the settings would make it, at scale 1.
constexpr DisplaySize display_sizes[] = {{1024, 800}, {800, 480}};

// Keeps the event loop turning instead of sleeping, so that timers, layout and rendering go on
// while the time passes.
void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

}  // namespace
}  // namespace orvo_ui::screenshots

int main(int argc, char** argv) {
    using namespace orvo_ui::screenshots;
    // Must come before the application object, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString filter = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    auto created = orvo_ui::AppWindow::create();
    if (!created.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(created.error()));
        return 1;
    }
    orvo_ui::AppWindow& app = *created.value();
    QQuickWindow& window = *app.window();
    orvo_ui::testing::ViewModelTest view_model(app.globals());
    window.show();

    const QDir out(QStringLiteral(ORVO_SCREENSHOT_DIR));
    out.mkpath(QStringLiteral("."));
    std::vector<Case> selected;
    for (const Case& c : cases()) {
        if (filter.isEmpty() || c.name.contains(filter)) {
            selected.push_back(c);
        }
    }
    // Static initialisation order across files is not fixed; sorting by name gives every run the
    // same sequence.
    std::sort(selected.begin(), selected.end(), [](const Case& a, const Case& b) { return a.name < b.name; });

    int failures = 0;
    // Setup runs anew for each size, on a reset view-model, so one case yields two images and must
    // not count on what an earlier pass left behind.
    for (const Case& c : selected) {
        for (const DisplaySize& size : display_sizes) {
            // Takes the focus away from a field that the previous pass may have focused.
            window.contentItem()->forceActiveFocus();
            view_model.reset();
            view_model.set_metrics(size.width, size.height, 1.0);
            window.resize(size.width, size.height);
            // Lets the new size and metrics take effect before the case looks up items or acts on
            // the window.
            settle(50);
            c.setup(app.globals(), window);
            // Has to outlast the 50 ms single-shot timers with which some cases scroll; a shorter
            // wait could grab the picture before they fire.
            settle(150);
            const QImage image = window.grabWindow();
            const QString file = out.filePath(
                QStringLiteral("%1_%2x%3.png").arg(c.name).arg(size.width).arg(size.height));
            // A failed image is counted and the loop goes on, so one bad file does not cost the
            // remaining ones.
            if (image.isNull() || !image.save(file)) {
                std::fprintf(stderr, "could not write %s\n", qPrintable(file));
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(file));
            }
        }
    }
    // One failure is enough for exit code 1; a filter that matches no case ends with 0.
    return failures == 0 ? 0 : 1;
}

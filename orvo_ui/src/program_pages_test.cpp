// The program list and the program editor in the real window with the real controller: the operator's taps and
// keys go through the pages' buttons, rows and name field to the controller, and "Speichern" ends in the file.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <string>

#include "orvo_core/src/storage.hpp"
#include "orvo_core/src/test_temp_dir.hpp"
#include "orvo_ui/src/app.hpp"
#include "orvo_ui/src/bridge/test_support.hpp"

namespace orvo_ui::app {
namespace {

using bridge::testing::find_item;

class ProgramPages : public ::testing::Test {
protected:
    void SetUp() override {
        bridge::testing::ensure_application();
        auto prepared = prepare(temp.path / "data");
        ASSERT_TRUE(prepared.ok()) << prepared.error();
        auto opened = open(std::move(prepared.value()));
        ASSERT_TRUE(opened.ok()) << opened.error();
        session = std::move(opened.value());
        window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    }

    void TearDown() override {
        session.controller.reset();
        session.window.reset();
    }

    QQuickWindow* window() { return session.window->window(); }
    Globals& g() { return session.window->globals(); }

    // Lets the window lay out the current page, then finds an item on it.
    QQuickItem* item(const char* name, const char* property = nullptr, const QString& value = {}) {
        QQuickItem* found = nullptr;
        const bool seen = QTest::qWaitFor(
            [&] { return (found = find_item(window()->contentItem(), name, property, value)) != nullptr; }, 2000);
        return seen ? found : nullptr;
    }
    QQuickItem* item(const char* name, const QString& text) { return item(name, "text", text); }
    // A key of the on-screen keyboard by its caption.
    QQuickItem* key(const QString& label) { return item("", "label", label); }

    void tap(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        QCoreApplication::processEvents();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    orvo_core::testing::TempDir temp;
    Session session;
};

TEST_F(ProgramPages, EditingTheSampleThroughTheWindowIsSavedToItsFile) {
    g().navigation().navigate(AppPage::Programs);
    ASSERT_EQ(g().navigation().current_page(), AppPage::Programs);
    ASSERT_NE(item("program_detail_text", QStringLiteral("5 Schritte · Dauer 9:30")), nullptr);
    const QString id = g().program_list().programs_rows().at(0).id;

    tap(item("edit_button"));
    ASSERT_EQ(g().navigation().current_page(), AppPage::ProgramEdit);
    QQuickItem* name_input = item("name_input");
    ASSERT_NE(name_input, nullptr);
    EXPECT_EQ(name_input->property("text").toString(), QStringLiteral("Beispiel Glasur"));

    // Rename on the on-screen keyboard, close it, select the hold step by its row, copy it.
    tap(name_input);
    ASSERT_TRUE(name_input->hasActiveFocus());
    EXPECT_FALSE(g().keyboard().numeric());
    QTest::keyClick(window(), Qt::Key_End);
    tap(item("space_key"));
    tap(key(QStringLiteral("2")));
    EXPECT_EQ(g().program_editor().program_name(), QStringLiteral("Beispiel Glasur 2"));
    tap(key(QStringLiteral("Fertig")));
    ASSERT_FALSE(name_input->hasActiveFocus());
    tap(item("step_title", QStringLiteral("3. Halten")));
    EXPECT_EQ(g().program_editor().selected_index(), 2);
    tap(item("copy_step_button"));
    EXPECT_EQ(g().program_editor().steps_rows().size(), 6u);
    EXPECT_EQ(g().program_editor().selected_index(), 3);

    tap(item("saveProgramButton"));
    EXPECT_EQ(g().navigation().status_message(), QStringLiteral("Gespeichert"));
    auto stored = orvo_core::ProgramStore::load(orvo_core::programs_dir(temp.path / "data"),
                                                *orvo_core::Uuid::parse(id.toStdString()));
    ASSERT_TRUE(stored.ok()) << stored.error().text();
    EXPECT_EQ(stored.value().name, "Beispiel Glasur 2");
    ASSERT_EQ(stored.value().steps.size(), 6u);
    EXPECT_EQ(stored.value().steps[3], stored.value().steps[2]);

    // Saved, so "Zurück" leaves without the unsaved-changes dialog, onto the refreshed list.
    tap(item("backButton"));
    EXPECT_FALSE(g().program_editor().unsaved_dialog_open());
    EXPECT_EQ(g().navigation().current_page(), AppPage::Programs);
    EXPECT_NE(item("program_name_text", QStringLiteral("Beispiel Glasur 2")), nullptr);
    EXPECT_NE(item("program_detail_text", QStringLiteral("6 Schritte · Dauer 10:30")), nullptr);
}

TEST_F(ProgramPages, NewProgramAndDeleteReachTheController) {
    g().navigation().navigate(AppPage::Programs);
    tap(item("new_program_button"));
    ASSERT_EQ(g().navigation().current_page(), AppPage::ProgramEdit);
    QQuickItem* name_input = item("name_input");
    ASSERT_NE(name_input, nullptr);
    EXPECT_EQ(name_input->property("text").toString(), QStringLiteral("Neues Programm"));
    EXPECT_EQ(g().program_editor().steps_rows().size(), 2u);

    // Never saved: leaving asks first; discarding returns to the list, which still holds only the sample.
    tap(item("backButton"));
    ASSERT_TRUE(g().program_editor().unsaved_dialog_open());
    emit g().program_editor().unsaved_discard();
    ASSERT_EQ(g().navigation().current_page(), AppPage::Programs);
    ASSERT_EQ(g().program_list().programs_rows().size(), 1u);

    tap(item("delete_button"));
    EXPECT_EQ(g().navigation().status_message(), QStringLiteral("Programm gelöscht"));
    EXPECT_TRUE(g().program_list().programs_rows().empty());
    EXPECT_TRUE(orvo_core::ProgramStore::list(orvo_core::programs_dir(temp.path / "data")).value().empty());
}

}  // namespace
}  // namespace orvo_ui::app

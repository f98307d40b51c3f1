import QtQuick
import QtQuick.Layouts
import Orvo.Globals
import Orvo.Ui

// The application window: a design canvas, scaled and centred in the window, holding one column (top row with
// the page title and the status bar, the banner while there is a status message, the page area, the bottom
// bar) and, above it, the unsaved-changes dialog, the on-screen keyboard and the version confirm dialog.
// Only the current page exists: each slot's Loader is active while Navigation.current_page names its page.
// Every slot names its component by file, not by type: a type named here would be loaded and compiled with
// the window, together with everything it imports (Controls, Shapes), before the first frame. By file, a page,
// the bottom bar, the banner, the keyboard and the dialogs are loaded when their slot is first activated, so
// the start shows the main menu with nothing but what the menu and the top row use.
Window {
    id: appwindow

    title: "Zuzarevuzodav"
    color: "#0B0F12"
    minimumWidth: 0
    minimumHeight: 0

    // The design canvas is the preferred size only: the window opens at it, and from then on whoever owns the
    // window (the controller, the platform) sizes it; the canvas scales to whatever size it gets.
    Component.onCompleted: {
        width = Metrics.design_width;
        height = Metrics.design_height;
    }

    TextInputFocus {
        id: textInputFocus
        window: appwindow
    }

    Rectangle {
        id: canvas
        objectName: "canvas"
        x: (appwindow.width - Metrics.canvas_width) * 0.5
        y: (appwindow.height - Metrics.canvas_height) * 0.5
        width: Metrics.canvas_width
        height: Metrics.canvas_height
        color: Theme.background_alt
        clip: true

        ColumnLayout {
            id: column
            objectName: "column"
            anchors.fill: parent
            anchors.margins: Metrics.space_l
            spacing: Metrics.space_m

            RowLayout {
                id: topRow
                objectName: "topRow"
                spacing: Metrics.space_m
                Layout.fillWidth: true
                Layout.minimumHeight: Metrics.bar_height
                Layout.preferredHeight: Metrics.bar_height
                Layout.maximumHeight: Metrics.bar_height

                Text {
                    objectName: "pageTitle"
                    text: Navigation.title_of(Navigation.current_page)
                    textFormat: Text.PlainText
                    font.pixelSize: Metrics.font_l
                    font.weight: 700
                    color: Theme.text
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.NoWrap
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    Layout.fillHeight: true
                    // A layout keeps an item that does not fill at its preferred width, so the title fills
                    // up to its text width and can shrink (and elide) when the status bar needs the room.
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    // Whole pixels, as the layout rounds: a width a fraction below the text's would elide it.
                    Layout.preferredWidth: Math.ceil(implicitWidth)
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                }

                Item {
                    Layout.fillWidth: true
                }

                StatusBar {
                    objectName: "statusBar"
                    Layout.fillHeight: true
                    Layout.minimumWidth: implicitWidth
                    Layout.preferredWidth: implicitWidth
                }
            }

            Loader {
                id: bannerSlot
                objectName: "bannerSlot"
                active: Navigation.status_message !== ""
                visible: active
                Layout.fillWidth: true
                source: "Banner.qml"
            }

            Binding {
                target: bannerSlot.item
                property: "text"
                value: Navigation.status_message
            }

            Item {
                id: pageArea
                objectName: "pageArea"
                Layout.fillWidth: true
                Layout.fillHeight: true

                Loader {
                    objectName: "menuSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Menu
                    source: "MenuPage.qml"
                }

                Loader {
                    objectName: "runSelectSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.RunSelect
                    source: "RunSelectPage.qml"
                }

                Loader {
                    objectName: "runSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Run
                    source: "RunPage.qml"
                }

                Loader {
                    objectName: "programsSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Programs
                    source: "ProgramsPage.qml"
                }

                Loader {
                    objectName: "programEditSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.ProgramEdit
                    source: "ProgramEditPage.qml"
                }

                Loader {
                    objectName: "protocolsSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Protocols
                    source: "ProtocolsPage.qml"
                }

                Loader {
                    objectName: "protocolDetailSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.ProtocolDetail
                    source: "ProtocolDetailPage.qml"
                }

                Loader {
                    objectName: "settingsSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Settings
                    source: "SettingsPage.qml"
                }

                Loader {
                    objectName: "versionsSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Versions
                    source: "VersionsPage.qml"
                }

                Loader {
                    objectName: "wifiSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Wifi
                    source: "WifiPage.qml"
                }
            }

            Loader {
                id: bottomBarSlot
                objectName: "bottomBarSlot"
                active: Navigation.current_page !== AppPage.Menu && Navigation.current_page !== AppPage.Run
                visible: active
                Layout.fillWidth: true
                source: "BottomBar.qml"
            }
        }

        // Overlays, each above the previous one.
        Loader {
            objectName: "unsavedDialogSlot"
            visible: active
            anchors.fill: parent
            active: ProgramEditor.unsaved_dialog_open
            source: "UnsavedChangesDialog.qml"
        }

        Loader {
            id: keyboardSlot
            objectName: "keyboardSlot"
            visible: active
            active: textInputFocus.active
            x: Metrics.space_l
            width: Keyboard.numeric ? 420 * Metrics.scale : Metrics.canvas_width - 2 * Metrics.space_l
            height: Metrics.design_height * Metrics.scale * (Keyboard.numeric ? 0.38 : 0.42)
            y: Metrics.canvas_height - height - Metrics.space_l
            source: "OnScreenKeyboard.qml"
        }

        Loader {
            objectName: "confirmDialogSlot"
            visible: active
            anchors.fill: parent
            active: VersionView.confirm_dialog_open
            source: "VersionConfirmDialog.qml"
        }
    }
}

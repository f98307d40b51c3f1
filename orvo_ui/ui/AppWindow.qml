import QtQuick
import QtQuick.Layouts
import Orvo.Globals
import Orvo.Ui

// The application window: a design canvas, scaled and centred in the window, holding one column (top row with
// the page title and the status bar, the banner while there is a status message, the page area, the bottom
// bar) and, above it, the unsaved-changes dialog, the on-screen keyboard and the version confirm dialog.
// Only the current page exists: each slot's Loader is active while Navigation.current_page names its page.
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
                sourceComponent: Component {
                    Banner {
                        text: Navigation.status_message
                    }
                }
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
                    sourceComponent: Component {
                        MenuPage {}
                    }
                }

                Loader {
                    objectName: "runSelectSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.RunSelect
                    sourceComponent: Component {
                        RunSelectPage {}
                    }
                }

                Loader {
                    objectName: "runSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Run
                    sourceComponent: Component {
                        RunPage {}
                    }
                }

                Loader {
                    objectName: "programsSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Programs
                    sourceComponent: Component {
                        ProgramsPage {}
                    }
                }

                Loader {
                    objectName: "programEditSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.ProgramEdit
                    sourceComponent: Component {
                        ProgramEditPage {}
                    }
                }

                Loader {
                    objectName: "protocolsSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Protocols
                    sourceComponent: Component {
                        ProtocolsPage {}
                    }
                }

                Loader {
                    objectName: "protocolDetailSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.ProtocolDetail
                    sourceComponent: Component {
                        ProtocolDetailPage {}
                    }
                }

                // The remaining pages' slots hold an empty page until their screens exist.
                Loader {
                    objectName: "settingsSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Settings
                    sourceComponent: Component {
                        SettingsPage {}
                    }
                }

                Loader {
                    objectName: "versionsSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Versions
                    sourceComponent: Component {
                        VersionsPage {}
                    }
                }

                Loader {
                    objectName: "wifiSlot"
                    anchors.fill: parent
                    active: Navigation.current_page === AppPage.Wifi
                    sourceComponent: Component {
                        WifiPage {}
                    }
                }
            }

            Loader {
                id: bottomBarSlot
                objectName: "bottomBarSlot"
                active: Navigation.current_page !== AppPage.Menu && Navigation.current_page !== AppPage.Run
                visible: active
                Layout.fillWidth: true
                sourceComponent: Component {
                    BottomBar {}
                }
            }
        }

        // Overlays, each above the previous one.
        Loader {
            objectName: "unsavedDialogSlot"
            visible: active
            anchors.fill: parent
            active: ProgramEditor.unsaved_dialog_open
            sourceComponent: Component {
                UnsavedChangesDialog {}
            }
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
            sourceComponent: Component {
                OnScreenKeyboard {}
            }
        }

        Loader {
            objectName: "confirmDialogSlot"
            visible: active
            anchors.fill: parent
            active: VersionView.confirm_dialog_open
            sourceComponent: Component {
                ConfirmDialog {
                    title: "Version wechseln"
                    message: VersionView.confirm_text
                    confirm_text: "Jetzt wechseln"
                    danger: true
                    onAccepted: VersionView.confirm_switch()
                    onCancelled: VersionView.cancel_switch()
                }
            }
        }
    }
}

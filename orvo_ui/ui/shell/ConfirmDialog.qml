import QtQuick
import QtQuick.Layouts
import Orvo.Globals

// A modal confirmation over the dialog's whole area: it darkens and blocks what lies underneath and shows a
// centred panel with a title, a message, "Abbrechen" and a confirm button. It never hides itself; its user
// removes it. Both buttons take the keyboard focus from a field being typed into before they answer.
Item {
    id: root

    property string confirm_text: "Bestätigen"
    property bool danger: false
    property string message: ""
    property string title: ""

    signal accepted()
    signal cancelled()

    Rectangle {
        anchors.fill: parent
        color: "#C0000000"
    }

    // Takes every touch outside the buttons, so nothing underneath receives it.
    MouseArea {
        objectName: "touchGuard"
        anchors.fill: parent
    }

    Rectangle {
        id: panel
        objectName: "panel"
        width: Math.min(560 * Metrics.scale, root.width - 2 * Metrics.space_l)
        height: content.implicitHeight + 2 * Metrics.space_l
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        color: Theme.surface_raised
        border.width: 2 * Metrics.scale
        border.color: root.danger ? Theme.danger : Theme.warning
        radius: Metrics.radius

        ColumnLayout {
            id: content
            x: Metrics.space_l
            y: Metrics.space_l
            width: Math.max(0, panel.width - 2 * Metrics.space_l)
            spacing: Metrics.space_m

            Text {
                objectName: "title"
                text: root.title
                textFormat: Text.PlainText
                font.pixelSize: Math.max(1, Math.round(Metrics.font_l))
                font.weight: 700
                color: root.danger ? Theme.danger : Theme.warning
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
                Layout.fillWidth: true
            }

            Text {
                objectName: "message"
                text: root.message
                textFormat: Text.PlainText
                font.pixelSize: Math.max(1, Math.round(Metrics.font_m))
                color: Theme.text
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            RowLayout {
                id: buttonRow

                // Each button gets its preferred width plus an equal share of what is left (negative when
                // the row is too narrow).
                readonly property real share: (content.width - spacing - cancelButton.implicitWidth - confirmButton.implicitWidth) / 2

                spacing: Metrics.space_s
                Layout.fillWidth: true

                TouchButton {
                    id: cancelButton
                    objectName: "cancelButton"
                    Layout.preferredWidth: Math.max(0, implicitWidth + buttonRow.share)
                    text: "Abbrechen"
                    onClicked: {
                        root.forceActiveFocus();
                        root.cancelled();
                    }
                }

                TouchButton {
                    id: confirmButton
                    objectName: "confirmButton"
                    Layout.preferredWidth: Math.max(0, implicitWidth + buttonRow.share)
                    text: root.confirm_text
                    primary: true
                    danger: root.danger
                    onClicked: {
                        root.forceActiveFocus();
                        root.accepted();
                    }
                }
            }
        }
    }
}

import QtQuick
import Orvo.Globals

// The window's top layer while a version switch waits for the operator's answer.
ConfirmDialog {
    title: "Version wechseln"
    message: VersionView.confirm_text
    confirm_text: "Jetzt wechseln"
    danger: true
    onAccepted: VersionView.confirm_switch()
    onCancelled: VersionView.cancel_switch()
}

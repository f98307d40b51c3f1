import QtQuick
import Orvo.Globals

// The on-screen keyboard panel: the numeric key pad while Keyboard.numeric is true, the text keyboard
// otherwise. It types nothing itself: every key but "shift" and "done" goes to Keyboard.pressed, and the
// controller turns it into a key event for the focused text input. The window gives the panel its place.
Rectangle {
    id: root

    // One-shot shift: applies to the next key of any kind.
    property bool shift: false

    function handle(key: string) {
        if (key === "shift") {
            shift = !shift;
        } else if (key === "done") {
            shift = false;
            // Taking the focus from the text input commits a number field and closes the keyboard.
            focus_sink.forceActiveFocus();
        } else {
            Keyboard.pressed(key);
            shift = false;
        }
    }

    color: Theme.surface_raised
    border.width: Metrics.unit
    border.color: Theme.border
    radius: Metrics.radius

    FocusScope {
        id: focus_sink
        objectName: "focus_sink"
        anchors.centerIn: parent
        width: 0
        height: 0
    }

    // The layouts exist only while shown; the shift state lives here and survives a swap.
    Loader {
        id: numeric_pad_slot
        objectName: "numeric_pad_slot"
        anchors.fill: parent
        active: Keyboard.numeric
        sourceComponent: NumericKeyPad {
            onTapped: key => root.handle(key)
        }
    }

    Loader {
        id: text_keyboard_slot
        objectName: "text_keyboard_slot"
        anchors.fill: parent
        active: !Keyboard.numeric
        sourceComponent: TextKeyboard {
            onTapped: key => root.handle(key)
        }
    }

    Binding {
        target: text_keyboard_slot.item
        property: "shift"
        value: root.shift
    }
}

import QtQuick 2.15
import QtQuick.Window 2.15

// A main file whose root object cannot be created: the property type does not exist.
Window {
    visible: true
    property NoSuchType broken: null
}

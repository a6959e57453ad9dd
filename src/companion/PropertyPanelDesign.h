#pragma once
#include "companion/PropertyPanelTable.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <any>

class QWidget;

namespace companion::panel {

// The values of the designs, read from the windows as they were built, so
// that the panel can give them back. A window's controls change only through
// what the learner does in it (its handlers, the panel), so they are read
// just before the first key or click reaches the window (or a dialog of it),
// or when the panel first looks at it, whichever comes first: nothing is
// read at start-up, and nothing is read for a window the learner never
// touches. A component made on its first use (a dialog) is read when the
// learner first works it, or when the panel makes it.
class DesignRecord : public QObject {
public:
    using QObject::QObject;

    // Reads every component of the window not read yet.
    void keepWindow(QWidget* window, bool make);
    // Reads one component (a dialog the window made) not read yet.
    void keepComponent(QObject* component);
    bool isKept(const QObject* component) const { return kept_.contains(component); }

    // The design's value of a property of a component, as an editor shows it.
    bool designValue(const QObject* component, const Property& property, Value* value) const;
    // Gives the design's state of a property back; false where there is none.
    bool restore(QObject* component, const Property& property) const;

private:
    struct Kept {
        Value value;
        std::any state;
    };
    void keep(QObject* component, const Component& kind);
    const Kept* find(const QObject* component, const Property& property) const;

    QSet<const QObject*> kept_;
    QHash<const QObject*, QHash<const Property*, Kept>> values_;
};

} // namespace companion::panel

/*
 * Keeps the design's state of each component's properties and gives it back on request. keepWindow
 * and keepComponent both lead to keep, which reads a component once and marks it in kept_, so that
 * a later look cannot put a changed value in place of the design's. find serves both designValue,
 * which gives what an editor shows, and restore, which writes the saved state.
 */
#include "companion/PropertyPanelDesign.h"

#include <QWidget>

namespace companion::panel {

void DesignRecord::keepWindow(QWidget* window, bool make)
{
    for (const Entry& entry : componentsOf(window, make))
        if (entry.object && !kept_.contains(entry.object))
            keep(entry.object, *entry.component);
}

void DesignRecord::keepComponent(QObject* component)
{
    if (kept_.contains(component))
        return;
    if (const Component* kind = componentOf(component))
        keep(component, *kind);
}

void DesignRecord::keep(QObject* component, const Component& kind)
{
    kept_.insert(component);
    QHash<const Property*, Kept>& values = values_[component];
    for (const Property* p : propertiesOf(kind)) {
        Kept k;
        k.value = p->read(component);
        // Without a save function the state is the Value itself, which restore casts back and
        // hands to write.
        k.state = p->save ? p->save(component) : std::any(k.value);
        values.insert(p, k);
    }
    // A component the learner deletes (a radio group's item) takes its values with it.
    connect(component, &QObject::destroyed, this, [this, component] {
        // Both tables are keyed by address, which a new object may be given later.
        kept_.remove(component);
        values_.remove(component);
    });
}

const DesignRecord::Kept* DesignRecord::find(const QObject* component, const Property& property) const
{
    const auto values = values_.constFind(component);
    if (values == values_.constEnd())
        return nullptr;
    const auto kept = values->constFind(&property);
    return kept == values->constEnd() ? nullptr : &*kept;
}

bool DesignRecord::designValue(const QObject* component, const Property& property, Value* value) const
{
    const Kept* kept = find(component, property);
    if (!kept)
        return false;
    *value = kept->value;
    return true;
}

bool DesignRecord::restore(QObject* component, const Property& property) const
{
    const Kept* kept = find(component, property);
    if (!kept)
        return false;
    if (property.restore)
        property.restore(component, kept->state);
    else
        property.write(component, std::any_cast<const Value&>(kept->state));
    return true;
}

} // namespace companion::panel

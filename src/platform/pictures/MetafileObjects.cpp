/*
 * Keeps a play's objects in one vector of slots and charges the budget for them. The enhanced kind
 * reserves its slots at once, while the older kind adds one when no freed slot is left. Whatever
 * an object keeps beyond its slot is charged in store and released when another object replaces
 * it.
 */
#include "platform/pictures/MetafileObjects.h"

#include <QRect>

namespace platform::metafile {

void ObjectTable::reserve(int handles)
{
    budget_.holdMemory(handles * qint64(sizeof(Object)));
    objects_.resize(handles);
}

Object* ObjectTable::enhancedAt(quint32 index)
{
    if (index == 0 || index >= quint32(objects_.size()))
        return nullptr;
    return &objects_[index];
}

Object* ObjectTable::windowsAt(int index)
{
    if (index < 0 || index >= objects_.size())
        return nullptr;
    return &objects_[index];
}

int ObjectTable::freeWindowsSlot()
{
    if (!freeSlots_.empty()) {
        const int slot = freeSlots_.top();
        freeSlots_.pop();
        return slot;
    }
    if (objects_.size() >= 65535)
        return -1;
    budget_.holdMemory(sizeof(Object));
    objects_.append(std::monostate{});
    return objects_.size() - 1;
}

void ObjectTable::deleteWindows(int index)
{
    Object& slot = objects_[index];
    if (std::holds_alternative<std::monostate>(slot))
        return;
    store(slot, std::monostate{});
    freeSlots_.push(index);
}

qint64 ObjectTable::bytesOf(const Object& object)
{
    if (auto* palette = std::get_if<PaletteObject>(&object))
        return palette->entries.size() * qint64(sizeof(QColor));
    if (auto* region = std::get_if<RegionObject>(&object))
        return region->region.rectCount() * qint64(sizeof(QRect));
    if (auto* font = std::get_if<LogFont>(&object))
        return font->face.size() * qint64(sizeof(QChar));
    return 0;
}

void ObjectTable::store(Object& slot, Object object)
{
    // The new bytes are held before the old ones are released, so a hold that throws leaves both
    // the slot's object and its share of the budget as they were.
    const qint64 bytes = bytesOf(object);
    budget_.holdMemory(bytes);
    budget_.releaseMemory(bytesOf(slot));
    slot = std::move(object);
}

} // namespace platform::metafile

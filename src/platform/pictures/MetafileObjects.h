#pragma once
#include "platform/pictures/DeviceContext.h"
#include "platform/pictures/PictureLimits.h"

#include <QVector>
#include <functional>
#include <queue>
#include <vector>

namespace platform::metafile {

// The object table of a play: the pens, brushes, fonts, palettes and
// regions the records create, each held from the file's budget with what
// it keeps beyond its slot (a pattern's pixels were taken from the picture
// budget when it was decoded). An enhanced metafile names each object's
// slot, slot 0 being the metafile itself; the older kind puts a created
// object in the lowest free slot.
class ObjectTable {
public:
    explicit ObjectTable(limits::Budget& budget) : budget_(budget) {}

    // The enhanced kind's table of `handles` slots.
    void reserve(int handles);
    // The slot an enhanced record names; none outside the table.
    Object* enhancedAt(quint32 index);
    // The slot a record of the older kind names; none outside the table.
    Object* windowsAt(int index);
    // The lowest free slot for a new object of the older kind; -1 when the
    // table holds all the 65535 it may.
    int freeWindowsSlot();
    // Empties a slot of the older kind for the next object.
    void deleteWindows(int index);
    // Puts an object in a slot, holding what it keeps instead of what was there.
    void store(Object& slot, Object object);

    static qint64 bytesOf(const Object& object);

private:
    limits::Budget& budget_;
    QVector<Object> objects_;
    // The free slots of the older kind's object table below its end, the lowest first.
    std::priority_queue<int, std::vector<int>, std::greater<int>> freeSlots_;
};

} // namespace platform::metafile

#pragma once
#include "platform/pictures/Metafile.h"
#include "platform/pictures/MetafileCanvas.h"
#include "platform/pictures/PictureLimits.h"

#include <QMap>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform {

// Plays a metafile onto a painter: its kind's reader turns the file's bytes
// into records, and each record is played on one canvas, the device context
// both kinds record into.
class MetafilePlayer {
public:
    MetafilePlayer(const Metafile& metafile, QPainter& painter, const QRectF& target, limits::Budget& budget);
    // Gives back to the budget the working memory the play held (its saved
    // states, objects, path and clip go with it), however the play ended, so
    // that a file's own records played after its carried drawing failed
    // start from what the file held before.
    ~MetafilePlayer();
    MetafilePlayer(const MetafilePlayer&) = delete;
    MetafilePlayer& operator=(const MetafilePlayer&) = delete;
    // Throws platform::Error at the first malformed record, limits::Refusal
    // at the first that goes past the budget.
    void play();
    // Whether every raster operation that read what lay under it left
    // pixels that transparency holds exactly: the same picture laid on any
    // surface as played onto it. A mask and its picture do; a pen that
    // inverts the empty ground does not (see Metafile::render).
    bool transparencyHolds() const { return canvas_.transparencyHolds(); }

private:
    void playEnhanced();
    void playWindows();
    template <class Reader, class Play, class Record>
    void playRecords(Reader& reader, Play& play, Record& record);
    // The records skipped, by type: how many, and why the first was (none
    // for a kind the player does not draw).
    struct Skipped {
        qint64 count = 0;
        QString reason;
    };
    void skip(quint32 type, const QString& reason);
    void logSkipped() const;

    const Metafile& metafile_;
    QPainter& painter_;
    limits::Budget& budget_;
    const qint64 heldBefore_; // the budget's working memory held when the play began
    metafile::MetafileCanvas canvas_;
    QMap<quint32, Skipped> skipped_;
};

} // namespace platform

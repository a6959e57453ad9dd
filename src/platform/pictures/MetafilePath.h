#pragma once
#include <QPainterPath>
#include <optional>

namespace platform::metafile {

// The path of a play: begun, recorded into by the figure records until it
// is ended, then held until a record fills, strokes, widens or clips with it.
class MetafilePath {
public:
    void begin()
    {
        path_ = QPainterPath();
        recording_ = true;
    }
    void end() { recording_ = false; }
    void abort()
    {
        path_.reset();
        recording_ = false;
    }
    // Between the path's begin and end, figures go into it instead of being drawn.
    bool recording() const { return recording_; }
    QPainterPath& recorded() { return *path_; }
    // Ended, and not yet used.
    bool ready() const { return path_ && !recording_; }
    const QPainterPath& ended() const { return *path_; }
    QPainterPath take()
    {
        QPainterPath p = *path_;
        path_.reset();
        return p;
    }
    void replace(QPainterPath path) { path_ = std::move(path); }
    const std::optional<QPainterPath>& held() const { return path_; }

private:
    std::optional<QPainterPath> path_;
    bool recording_ = false;
};

} // namespace platform::metafile

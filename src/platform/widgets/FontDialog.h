#pragma once
#include "platform/core/Colour.h"

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace platform {

// A whole font as the designs describe it: face, size in whole points, style,
// colour and script (the character set a font is asked for).
struct Font {
    QString face = QStringLiteral("MS Sans Serif");
    int size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    Colour colour = colours::clWindowText;
    QFontDatabase::WritingSystem script = QFontDatabase::Any;

    // The face, size (in points) and style as a Qt font.
    QFont toQFont() const;

    friend bool operator==(const Font& a, const Font& b)
    {
        return a.face == b.face && a.size == b.size && a.bold == b.bold && a.italic == b.italic
            && a.underline == b.underline && a.strikeout == b.strikeout && a.colour == b.colour
            && a.script == b.script;
    }
    friend bool operator!=(const Font& a, const Font& b) { return !(a == b); }
};

// Gives a control a whole font: face, size, style, colour and script together.
void applyFont(QWidget* widget, const Font& font);
// The whole font a control has now.
Font fontOf(const QWidget* widget);
// The script part alone, for a control whose design names its character set.
void setFontScript(QWidget* widget, QFontDatabase::WritingSystem script);

// The font dialog: face, style, size, strikeout, underline, colour and script,
// with a sample that follows every change. It keeps a current font of its own:
// each run starts at it, and only a confirmed run replaces it.
//
// Controls, by objectName: "Face" (edit) over "FaceList", "StyleList",
// "Size" (edit) over "SizeList", "Strikeout", "Underline", "Colour", "Script",
// "Sample"; the buttons are in "Buttons".
class FontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontDialog(QWidget* parent = nullptr);

    Font currentFont() const { return current_; }
    // Makes a font the current one and shows it in the controls.
    void setCurrentFont(const Font& font);
    // The font the controls describe now, as the sample shows it.
    Font selectedFont() const;

    // Opens the dialog at its current font and waits. True when the learner
    // confirmed it; the chosen font is then the current one. A cancelled run
    // leaves the current font as it was.
    bool execute();

    // The smallest and the largest size the learner may choose (0: no limit
    // of that side, as at first). The list offers only the sizes between; a
    // size typed outside them is refused as a size out of range is.
    int minFontSize() const { return minFontSize_; }
    int maxFontSize() const { return maxFontSize_; }
    void setMinFontSize(int points);
    void setMaxFontSize(int points);

    void accept() override;

private:
    void listSizes();
    // Whether a typed size is a size the learner may choose: 0 when not.
    int allowedSize(const QString& text) const;
    void showFont(const Font& font);
    void faceEdited(const QString& text);
    void faceChosen();
    void sizeEdited(const QString& text);
    void sizeChosen();
    void fillScripts(const QString& face, QFontDatabase::WritingSystem keep);
    void selectColour(const Colour& colour);
    void updateSample();
    // Why the controls do not describe a font yet, or empty when they do.
    QString refusal() const;

    Font current_;
    int minFontSize_ = 0;
    int maxFontSize_ = 0;
    bool loading_ = false;
    QLineEdit* faceEdit_;
    QListWidget* faceList_;
    QListWidget* styleList_;
    QLineEdit* sizeEdit_;
    QListWidget* sizeList_;
    QCheckBox* strikeout_;
    QCheckBox* underline_;
    QComboBox* colour_;
    QComboBox* script_;
    QLabel* sample_;
};

} // namespace platform

#pragma once
#include "companion/PropertyPanelTable.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTimer;

namespace platform {
class FontDialog;
}

namespace companion {

namespace panel {
class DesignRecord;
}

// The property panel: the components of one designed window by their design
// names and kinds; for the one chosen, the properties its tool's pane lists,
// under the pane's words, then those of every control, each read live from
// the control and changed by an editor fitting its kind. A change shows the
// statement that makes it, in the printed lines' style and in this program's
// C++, and is a line of the event log; a value the property cannot take is
// refused with a note beside its editor. Reset gives back the design's value
// of one property, of the component or of the whole window. A pick mode
// chooses the control the next click falls on, without the click reaching it.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPanel(panel::DesignRecord& design);
    ~PropertyPanel() override;

    // Looks at a designed window: its components listed, its exercise's tool
    // (or else the window itself) chosen.
    void inspect(QWidget* window);
    QWidget* inspected() const { return window_; }

    // Chooses a component by its design name; false for one the window has not.
    bool choose(const QString& name);
    QObject* chosen() const;

    // The next click in the window chooses the control under the pointer.
    void startPicking();
    bool isPicking() const { return picking_; }

    // The editor of a property of the chosen component, by its right name.
    QWidget* editorOf(const QString& propertyName) const;
    // The note beside it: why the last value was refused.
    QString noteOf(const QString& propertyName) const;
    // The statements of the last change, one a line.
    QString pascalStatements() const;
    QString cppStatements() const;

    // Back to the design: one property of the chosen component (the one whose
    // editor last had the focus, when none is named), all of it, or the window.
    void resetProperty(const QString& propertyName = QString());
    void resetComponent();
    void resetWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Row;

    void chooseEntry(int index);
    void buildRows();
    QWidget* makeEditor(Row& row);
    void refresh();
    void refreshRow(Row& row, bool force);
    void showValue(Row& row, const panel::Value& value);
    panel::Value editedValue(const Row& row) const;
    void apply(Row& row, const panel::Value& value);
    void revert(Row& row);
    void pickFont(Row& row);
    void pickPicture(Row& row);
    // Gives back the design's values of a component's properties (all, or
    // the one given); the statements and log lines of those that change.
    void resetEntry(int index, const panel::Property* only, QStringList& pascal, QStringList& cpp);
    void showStatements(const QStringList& pascal, const QStringList& cpp);
    Row* rowOf(const QString& propertyName) const;
    Row* rowOfEditor(const QObject* editor) const;

    bool pickEvent(QObject* watched, QEvent* event);
    int entryAt(QWidget* under) const;
    void outline(int index);
    void stopPicking();
    void followShownWindow();

    panel::DesignRecord& design_;
    QPointer<QWidget> window_;
    QList<panel::Entry> entries_;
    int current_ = -1;
    std::vector<std::unique_ptr<Row>> rows_;
    Row* focusedRow_ = nullptr;

    QLabel* windowLabel_;
    QComboBox* components_;
    QPushButton* pick_;
    QScrollArea* scroll_;
    QWidget* grid_;
    QGridLayout* layout_;
    std::vector<QLabel*> heads_;
    QPushButton* resetProperty_;
    QPushButton* resetComponent_;
    QPushButton* resetWindow_;
    QPlainTextEdit* pascal_;
    QPlainTextEdit* cpp_;
    QLabel* status_;
    QTimer* live_;
    platform::FontDialog* fontDialog_ = nullptr;

    bool picking_ = false;
    bool swallowRelease_ = false;
    QPointer<QWidget> outline_;
    bool refreshing_ = false;
};

} // namespace companion

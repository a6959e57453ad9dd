#pragma once
#include <QComboBox>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

namespace platform {

class FileList;

// A filter text "description|mask|description|mask..." as its pairs.
QList<QPair<QString, QString>> parseFilter(const QString& filter);

// The file-type list: one line per filter; choosing one gives its mask to
// the file list. The first filter is chosen at the start.
class FilterList : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString filter READ filter WRITE setFilter)
public:
    explicit FilterList(QWidget* parent = nullptr);

    QString filter() const { return filter_; }
    void setFilter(const QString& filter);
    QString mask() const { return currentData().toString(); }

    void setFileList(FileList* list);
    FileList* fileList() const;

private:
    void passMask();

    QString filter_;
    QPointer<FileList> fileList_;
};

} // namespace platform

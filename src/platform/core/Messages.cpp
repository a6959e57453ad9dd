#include "platform/core/Messages.h"

#include "platform/core/Window.h"
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QMessageBox>

namespace platform {

QString titleFromProgramPath(const QString& programPath)
{
    QString name = QFileInfo(programPath).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle()
{
    const QStringList args = QCoreApplication::arguments();
    return titleFromProgramPath(args.isEmpty() ? QCoreApplication::applicationFilePath() : args.first());
}

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

// Room in a title bar beside its title: three buttons and the frame's margins.
constexpr int kTitleBarButtons = 3 * 24 + 2 * 12;

static void showBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(icon == QMessageBox::NoIcon ? QStringLiteral("ShowMessage") : QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
    readInLanguageDirection(&box);
    // At least as wide as the title bar needs for the whole title beside its
    // buttons, so that the window manager does not cut the title short.
    const int titleBar = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleBar, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
    box.exec();
}

void showMessage(const QString& text)
{
    showBox(QMessageBox::NoIcon, text);
}

void showError(const QString& message)
{
    showBox(QMessageBox::Critical, errorBoxText(message));
}

} // namespace platform

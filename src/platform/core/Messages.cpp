#include "platform/core/Messages.h"

#include <QApplication>
#include <QFileInfo>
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

static void showBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(icon == QMessageBox::NoIcon ? QStringLiteral("ShowMessage") : QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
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

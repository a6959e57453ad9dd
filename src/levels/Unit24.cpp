// The design comes first: its setup names the window as the instance variable does.
#include "ui_Unit24.h"
#include "levels/Unit24.h"

#include "levels/Controls.h"
#include "levels/Unit20.h"
#include "platform/core/Guard.h"
#include "platform/core/Input.h"
#include "platform/core/Messages.h"
#include "platform/core/Settings.h"
#include "platform/core/Window.h"
#include "platform/widgets/Pane.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

TForm24* Form24 = nullptr;

namespace {

constexpr int kLastPosition = 100000;
const QString kClosingMessage = QStringLiteral("ياخي عنجد مافي أحلى من الفيروسات يلي بتوقف الهارد عن العمل ");

// The story the loading screen writes, by progress position.
struct StoryLine {
    int position;
    QString text;
};

const StoryLine* storyLineAt(int position)
{
    static const StoryLine kStory[] = {
        {9000, QStringLiteral("  جاري إختراق جهازك")},
        {20000, QStringLiteral(" ...تم تنزيل 9 فيروسات والباقي على الطريق")},
        {62500, QStringLiteral("سوف تشاهد الفرق عند إعادة التشغيل")},
        {80000, QStringLiteral("هاكر يزرن طزمراني ") + QString::fromUtf8(settings::kNoteCode)},
    };
    for (const StoryLine& line : kStory)
        if (line.position == position)
            return &line;
    return nullptr;
}

} // namespace

TForm24::TForm24() : ui(new Ui::TForm24)
{
    Form24 = this;
    ui->setupUi(this);
    platform::applyWindowDesign(this);
    platform::useLeftToRightParagraphs(ui->Memo1);
    PLATFORM_BIND(ui->Button1, &QPushButton::clicked, Button1Click);
    PLATFORM_BIND(ui->Button2, &QPushButton::clicked, Button2Click);
}

TForm24::~TForm24()
{
    Form24 = nullptr;
}

// The whole run happens inside the click, without going back to the event
// loop. The memo is never cleared: every run adds its lines after the last ones.
void TForm24::Button1Click()
{
    ui->ProgressBar1->setMinimum(0);
    ui->ProgressBar1->setMaximum(kLastPosition);
    const int first = ui->ProgressBar1->minimum();
    const int last = ui->ProgressBar1->maximum();
    for (int v = first; v <= last; ++v) {
        ui->ProgressBar1->setValue(v);
        const int position = ui->ProgressBar1->value();
        if (position == kLastPosition) {
            platform::discardPendingInput();
            platform::showMessage(kClosingMessage);
        } else if (const StoryLine* line = storyLineAt(position)) {
            levels::appendLine(ui->Memo1, line->text);
        }
    }
}

void TForm24::Button2Click()
{
    platform::navigate(Form24, Form20);
}

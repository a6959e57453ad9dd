#include "companion/HelpWindow.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace companion {

namespace {
QString paragraph(const QString& text)
{
    return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
QString heading(const QString& text)
{
    return QStringLiteral("<h3>") + text.toHtmlEscaped() + QStringLiteral("</h3>");
}
// A key or a folder, and what it does or holds: one item of a list that
// starts at the right, as the page's lines do.
QString keyItem(const char* key, const QString& what)
{
    return QStringLiteral("<li><b>%1</b>: %2</li>").arg(QLatin1String(key), what.toHtmlEscaped());
}
QString folderItem(const char* folder, const QString& what)
{
    return QStringLiteral("<li><code>%1</code>: %2</li>").arg(QLatin1String(folder), what.toHtmlEscaped());
}
} // namespace

HelpWindow::HelpWindow() : page_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(tr("مساعدة"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_QuitOnClose, false);
    page_->setObjectName(QStringLiteral("page"));
    page_->setAccessibleName(tr("صفحة المساعدة"));
    page_->setOpenLinks(false);
    QTextOption option = page_->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    page_->document()->setDefaultTextOption(option);
    page_->setHtml(html());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
    resize(640, 600);
}

void HelpWindow::open()
{
    show();
    raise();
    activateWindow();
}

QString HelpWindow::html() const
{
    QString h = QStringLiteral("<html><body dir=\"rtl\">");
    h += QStringLiteral("<h2>") + tr("كيف يعمل البرنامج").toHtmlEscaped() + QStringLiteral("</h2>");

    h += heading(tr("متصفح الأدوات"));
    h += paragraph(tr("تشرح النافذة الرئيسية ٣٣ أداة من أدوات واجهات المستخدم، أداةً واحدة في كل مرة. "
                      "غيّر رقم الأداة بسهمي رقم الأداة، أو بالسهمين في لوحة المفاتيح، من 0 إلى 32: "
                      "تظهر الصفحة التي تنتمي إليها الأداة في لوحة الأدوات واسمها، وعلى اليمين شرح الأداة، "
                      "وعلى اليسار أهم خصائصها. والزر «موافق» تحت كلمة «مثال» يفتح تمرين الأداة."));

    h += heading(tr("التمارين"));
    h += paragraph(tr("في كل تمرين تجرب الأداة بنفسك، وتقرأ في النافذة أسطر الشيفرة التي تجعل التمرين يعمل. "
                      "زر الرجوع يعيدك إلى النافذة الرئيسية، وتبقى كل نافذة كما تركتها إلى أن تعود إليها."));

    h += heading(tr("اختبار المستوى"));
    h += paragraph(tr("الزر «إختبار» في النافذة الرئيسية يفتح اختيار المستوى: مبتدئ أو متوسط أو محترف. "
                      "في صفحتي المبتدئ والمتوسط تكتب اسمك، وتجد أربعة أمثلة مرقمة يُطلب منك أن تصمم برنامجاً "
                      "مثل كل منها: للمبتدئ مذكرة تُفتح بكلمة سر، وشريط تمرير يحرك شريط تقدم، ونافذة الخطوط، "
                      "وشاشة تحميل؛ وللمتوسط عمليات على الملفات، ومتصفح ملفات يعيد التسمية ويحذف، "
                      "ومحرر لخصائص الملفات، ومشغل أصوات مع عارض نصوص. أما صفحة المحترف فتطلب برنامجاً "
                      "يحوي كل أدوات الصفحات التي تذكرها."));

    h += heading(tr("المفاتيح"));
    h += QStringLiteral("<ul>");
    h += keyItem("Ctrl+F", tr("البحث عن أداة (في النافذة الرئيسية)"));
    h += keyItem("F9", tr("سجل الأحداث (في كل نافذة)"));
    h += keyItem("F12", tr("شيفرة هذه النافذة (في كل نافذة من نوافذ البرنامج)"));
    h += keyItem("F1", tr("هذه الصفحة (في كل نافذة)"));
    h += keyItem("Menu", tr("مفتاح القائمة في لوحة المفاتيح: قائمة بهذه الأوامر ومفاتيحها. وتظهر القائمة نفسها "
                           "بالنقر بالزر الأيمن على خلفية النافذة الرئيسية."));
    h += QStringLiteral("</ul>");

    h += heading(tr("البحث عن أداة"));
    h += paragraph(tr("اكتب كلمة من اسم الأداة بالإنجليزية أو من شرحها أو من خصائصها، فتظهر الأدوات التي فيها "
                      "كل كلماتك. لا يهم التشكيل ولا التطويل ولا شكل الهمزة (اداة تجد أداة) ولا حالة الحروف "
                      "اللاتينية. السهمان ينقلان بين الأدوات، وEnter أو النقر المزدوج يغلق البحث وينقل المتصفح "
                      "إلى الأداة كما يفعل سهما رقم الأداة، وEsc يغلقه دون أن يغير شيئاً."));

    h += heading(tr("سجل الأحداث"));
    h += paragraph(tr("ما دام السجل مفتوحاً يُكتب فيه كل معالج حدث يعمل، باسمه كما في التصميم، مع الوقت والنافذة: "
                      "TForm2.Edit1Change حين تكتب في مربع النص الأول من تمرين مربعات النص، وTForm1.ud1Click "
                      "حين تغير رقم الأداة. والمعالج الذي يعمل من داخل معالج آخر يظهر مزاحاً تحته. يحتفظ السجل "
                      "بآخر 1000 سطر، ويمكن مسحه ونسخه وحفظه ملفاً نصياً. انقر نقراً مزدوجاً على سطر لتفتح "
                      "شيفرة ذلك المعالج. وما دام السجل مغلقاً فهو لا يسمع شيئاً."));

    h += heading(tr("الشيفرة"));
    h += paragraph(tr("تعرض نافذة الشيفرة وحدة النافذة التي ضغطت فيها F12: معالجات أحداثها في UnitN.cpp، "
                      "وصنفها في UnitN.h، وتصميمها في UnitN.ui، كما بُني منها البرنامج نفسه، ملونة وبأرقام "
                      "الأسطر. Ctrl+F للبحث فيها، وEnter أو F3 للنتيجة التالية، ويمكن اختيار أي وحدة أخرى "
                      "من قائمة الوحدات."));

    h += heading(tr("أين تعيش الشيفرة"));
    h += QStringLiteral("<ul>");
    h += folderItem("src/browser", tr("النافذة الرئيسية (Unit1) ونافذة الإعلان (Unit18)"));
    h += folderItem("src/exercises", tr("نوافذ التمارين"));
    h += folderItem("src/levels", tr("اختيار المستوى وصفحاته وأمثلته"));
    h += folderItem("src/shell", tr("بدء البرنامج وسجل نوافذه"));
    h += folderItem("src/platform", tr("طبقتنا الخاصة تحت النوافذ: الألوان والرسائل، وحقل القناع، والصور، "
                                      "والملفات، والصوت"));
    h += folderItem("src/companion", tr("البحث عن أداة وسجل الأحداث والشيفرة وهذه الصفحة"));
    h += QStringLiteral("</ul></body></html>");
    return h;
}

} // namespace companion

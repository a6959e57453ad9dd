/*
 * Keeps the English and Arabic descriptions of the designed windows in one constant table and
 * finds a window's entry by its name. The table is private to this source, so windowText is the
 * only way in: a caller passes a name such as Form3 and gets a pointer to the whole entry, from
 * which it reads the titles and teaching texts in either language. Nothing is changed while the
 * program runs, so no call has to come before another, and two lookups of one name give the same
 * pointer. A name without an entry gives a null pointer, which the caller must test for before
 * reading a field.
 */
#include "export/Windows.h"

#include <cstring>

namespace exporter {

namespace {
// A row fills WindowText by position: window, title, arabicTitle, teaches, arabicTeaches. All five
// fields have one type, so the compiler accepts a row with two texts swapped, and a missing comma
// joins two fields and leaves the last one null. Long texts are split over adjacent literals,
// which are joined with nothing between them, so a piece that is continued needs its own space at
// the end and no comma after it. The numbers rise from Form1 to Form37 without a Form27. The
// Arabic must reach the program as UTF-8, so an editor must not save this source in another
// encoding.
const WindowText kWindows[] = {
    {"Form1", "the main window: the tool browser", "النافذة الرئيسية: مستعرض الأدوات",
     "An up-down steps the tool number from 0 to 32, and the window shows each tool's palette page, its name, what it "
     "is for and its most important properties. It also has a clock, a report of the system's version and an exit "
     "with a short animation.",
     "أداة الزيادة والنقصان تنقل رقم الأداة من 0 إلى 32، والنافذة تعرض لكل أداة صفحتها واسمها وعملها وأهم خصائصها. "
     "وفيها أيضاً ساعة وتقرير عن إصدار النظام وخروج بحركة قصيرة."},
    {"Form2", "the edit box and button exercise", "تمرين مربع النص والزر",
     "Four password edits form a chain: typing the code into one enables the next and moves the focus into it (an "
     "edit's change event, Text, Enabled, SetFocus); the code in the fourth disables all four and enables the button.",
     "أربعة مربعات نص لكلمة السر في سلسلة: كتابة الرمز في مربع تفعّل المربع التالي وتنقل التركيز إليه (حدث التغيير "
     "وText وEnabled وSetFocus)، والرمز في الرابع يلغي تفعيل المربعات الأربعة ويفعّل الزر."},
    {"Form3", "the masked edit exercise", "تمرين مربع النص المقنّع",
     "Three masked edits take a time, a date and a code of digits: the mask decides which character may stand at "
     "each place, and an incomplete entry is refused when the edit loses the focus.",
     "ثلاثة مربعات نص مقنّعة تأخذ وقتاً وتاريخاً ورمزاً من الأرقام: القناع يحدد الحرف المقبول في كل موضع، ويُرفض "
     "الإدخال الناقص عند مغادرة المربع."},
    {"Form4", "the image exercise", "تمرين الصورة",
     "Four buttons open a picture (bitmap, icon, metafile or JPEG) into an image with the open picture dialog, save "
     "it, and save it under another name with the save picture dialog; the caption shows the file opened.",
     "أربعة أزرار تفتح صورة (bitmap أو أيقونة أو metafile أو JPEG) في أداة الصورة بمربع حوار فتح الصور، وتحفظها، "
     "وتحفظها باسم آخر بمربع حوار حفظ الصور؛ وعنوان النافذة يعرض الملف المفتوح."},
    {"Form5", "the colour box exercise", "تمرين صندوق الألوان",
     "Picking a colour in the colour box paints the window in that colour at once (the box's change event and the "
     "window's Color).",
     "اختيار لون من صندوق الألوان يلوّن النافذة به فوراً (حدث التغيير في الصندوق وخاصية Color للنافذة)."},
    {"Form6", "the up-down exercise", "تمرين أداة الزيادة والنقصان",
     "An up-down steps a number from 0 to 2 in the edit beside it, and the number decides which of three memos is "
     "shown.",
     "أداة الزيادة والنقصان تغيّر رقماً من 0 إلى 2 في مربع النص المجاور، والرقم يحدد أي مذكرة من الثلاث تظهر."},
    {"Form7", "the progress bar exercise", "تمرين شريط التقدم",
     "A button fills a progress bar from empty to full in one pass, then says in a message box that the program was "
     "loaded.",
     "زر يملأ شريط التقدم من أوله إلى آخره دفعة واحدة، ثم يعلن في رسالة أن البرنامج حُمّل بنجاح."},
    {"Form8", "the track bar exercise", "تمرين شريط المسار",
     "Three track bars, R, G and B, show their positions (0 to 255) in the edits beside them, and a button paints "
     "the window in the colour they mix.",
     "ثلاثة أشرطة مسار، R وG وB، تعرض مواضعها (من 0 إلى 255) في مربعات النص المجاورة، وزر يلوّن النافذة باللون "
     "الممزوج منها."},
    {"Form9", "the rich edit exercise", "تمرين مربع النص المنسّق",
     "A still picture of a loading screen: a read-only rich edit that lists data files, a progress bar and a path.",
     "صورة ثابتة لشاشة تحميل: مربع نص منسّق للقراءة فقط يسرد ملفات البيانات، وشريط تقدم، ومسار."},
    {"Form10", "the main menu and tool bar exercise", "تمرين القائمة الرئيسية وشريط الأدوات",
     "The picture work of the image exercise, driven by a main menu (FILE with OPEN, SAVE, SAVE AS and EXIT; ABOUT) "
     "and by a tool button.",
     "عمل الصور كما في تمرين الصورة، بقائمة رئيسية (FILE وفيها OPEN وSAVE وSAVE AS وEXIT، ثم ABOUT) وبزر في شريط "
     "الأدوات."},
    {"Form11", "the check box exercise", "تمرين مربع الاختيار",
     "Two check boxes: one turns a sample text red, the other makes it large.",
     "مربعا اختيار: الأول يلوّن نصاً بالأحمر، والثاني يكبّر حجمه."},
    {"Form12", "the colour dialog exercise", "تمرين مربع حوار الألوان",
     "A button paints the window in the colour chosen in the colour dialog; a second steps the window's colour "
     "through a fixed cycle.",
     "زر يلوّن النافذة باللون المختار في مربع حوار الألوان، وزر ثانٍ ينقل لون النافذة في دورة ثابتة من الألوان."},
    {"Form13", "an empty window", "نافذة فارغة",
     "The empty window of the program's designs, which the program never shows.",
     "النافذة الفارغة من تصاميم البرنامج، ولا يعرضها البرنامج أبداً."},
    {"Form14", "the popup menu exercise", "تمرين القائمة المنبثقة",
     "A large memo whose right click opens the window's popup menu in place of the text field's own.",
     "مذكرة كبيرة يفتح النقر عليها بالزر الأيمن القائمة المنبثقة للنافذة بدلاً من قائمة مربع النص."},
    {"Form15", "the radio button exercise", "تمرين زر الاختيار",
     "Four radio buttons set the size of a sample word: 8, 24, 36 or 72 points.",
     "أربعة أزرار اختيار تحدد حجم كلمة: 8 أو 24 أو 36 أو 72 نقطة."},
    {"Form16", "a window with a back button only", "نافذة فيها زر رجوع فقط",
     "The window of the program's designs that holds only a back button, which the program never shows.",
     "نافذة من تصاميم البرنامج ليس فيها إلا زر رجوع، ولا يعرضها البرنامج أبداً."},
    {"Form17", "the memo exercise", "تمرين المذكرة",
     "An edit and three buttons add a line to a memo, delete its selected text or empty it; a password and an OK "
     "button guard a second memo.",
     "مربع نص وثلاثة أزرار تضيف سطراً إلى المذكرة أو تحذف النص المحدد منها أو تفرغها؛ وكلمة سر وزر موافق يحرسان "
     "مذكرة ثانية."},
    {"Form18", "the announcement window", "نافذة الإعلان",
     "A picture larger than the window, drawn from its top-left corner and cut off, under the announcement's texts.",
     "صورة أكبر من النافذة تُرسم من زاويتها العليا اليسرى وتُقصّ، تحت نصوص الإعلان."},
    {"Form19", "the level selection", "اختيار المستوى",
     "Three radio buttons pick a level (beginner, intermediate, professional), and the OK button is enabled once one "
     "is picked.",
     "ثلاثة أزرار اختيار لمستوى (مبتدئ، متوسط، محترف)، ويتفعّل زر موافق بعد اختيار أحدها."},
    {"Form20", "the beginner level page", "صفحة المستوى المبتدئ",
     "The page asks for the learner's name and builds a sentence from it as each letter is typed.",
     "الصفحة تسأل عن اسم المتعلم وتبني منه جملة مع كل حرف يُكتب."},
    {"Form21", "the font dialog exercise", "تمرين مربع حوار الخطوط",
     "Two sample labels grow and shrink in fixed steps, take a colour from the colour dialog and a whole font from "
     "the font dialog.",
     "نصان يكبران ويصغران بخطوات ثابتة، ويأخذان لوناً من مربع حوار الألوان وخطاً كاملاً من مربع حوار الخطوط."},
    {"Form22", "the slider example", "مثال شريط المسار", "A track bar drives a progress bar.",
     "شريط مسار يحرّك شريط التقدم."},
    {"Form23", "the locked note example", "مثال الملاحظة المقفلة",
     "A note that can be selected and copied only once a ten-digit code has been typed.",
     "ملاحظة لا يمكن تحديدها ونسخها إلا بعد كتابة رمز من عشرة أرقام."},
    {"Form24", "the data loading example", "مثال تحميل البيانات",
     "A button runs a progress bar from start to end and writes a joke story into a memo as it goes.",
     "زر يشغّل شريط التقدم من أوله إلى آخره ويكتب في أثناء ذلك قصة مزاح في مذكرة."},
    {"Form25", "the older professional page", "صفحة المستوى المحترف القديمة",
     "The professional level's task in words, in an older form.", "مهمة المستوى المحترف مكتوبة، بصيغة أقدم."},
    {"Form26", "the launcher of the older professional page", "نافذة فتح صفحة المحترف القديمة",
     "A bare window whose one button shows the older professional page.",
     "نافذة بسيطة زرها الوحيد يعرض صفحة المحترف القديمة."},
    {"Form28", "the file operations example", "مثال عمليات الملفات",
     "Four small tools over typed paths: rename or move a file or folder, copy a file, delete a file, and create a "
     "small file written in the component stream's encoding.",
     "أربع أدوات صغيرة على مسارات تكتبها: إعادة تسمية ملف أو مجلد أو نقله، ونسخ ملف، وحذف ملف، وإنشاء ملف صغير "
     "مكتوب بترميز تدفق المكوّنات."},
    {"Form29", "the intermediate level page", "صفحة المستوى المتوسط",
     "The page asks for the learner's name and builds a sentence from it as each letter is typed.",
     "الصفحة تسأل عن اسم المتعلم وتبني منه جملة مع كل حرف يُكتب."},
    {"Form30", "the file browser example", "مثال مستعرض الملفات",
     "Drive, folder, file-type and file lists chained together with no code of their own; two buttons rename or "
     "delete the chosen file.",
     "قوائم الأقراص والمجلدات وأنواع الملفات والملفات مربوطة معاً بلا شيفرة خاصة بها، وزران لإعادة تسمية الملف "
     "المختار أو حذفه."},
    {"Form31", "the file attributes example", "مثال مواصفات الملف",
     "Reads the read-only, hidden and archive attributes of a file chosen from chained lists, and sets them again "
     "from three check boxes once a three-digit code has been typed.",
     "يقرأ مواصفات القراءة فقط والإخفاء والأرشفة لملف يُختار من قوائم مربوطة، ويعيد ضبطها من ثلاثة مربعات اختيار "
     "بعد كتابة رمز من ثلاثة أرقام."},
    {"Form32", "the dictionary window", "نافذة القاموس",
     "A word translator with one entry: an Arabic word in, its English meaning out.",
     "مترجم كلمات فيه مدخل واحد: تُكتب كلمة عربية فيظهر معناها بالإنجليزية."},
    {"Form33", "the sound player and text viewer example", "مثال مشغّل الصوت وعارض النصوص",
     "A sound player (an mp3 or wav file chosen with the open dialog, played by the media player) and a text viewer "
     "(the file of a typed path shown in a memo).",
     "مشغّل صوت (ملف mp3 أو wav يُختار بمربع حوار الفتح ويُشغَّل بأداة الوسائط) وعارض نصوص (يُعرض في مذكرة ملف "
     "المسار المكتوب)."},
    {"Form34", "the professional level page", "صفحة المستوى المحترف",
     "One task in words: design a program that holds every tool of the palette pages it lists.",
     "مهمة واحدة مكتوبة: صمّم برنامجاً يضم كل أدوات صفحات الأدوات التي تذكرها."},
    {"Form35", "the list box exercise", "تمرين صندوق القائمة",
     "A list box of one item: choosing it turns a greeting red.",
     "صندوق قائمة فيه عنصر واحد: اختياره يلوّن التحية بالأحمر."},
    {"Form36", "the combo box exercise", "تمرين الصندوق المركّب",
     "A combo box of two items, whose choice writes a fixed text into an edit.",
     "صندوق مركّب فيه عنصران، واختيار أحدهما يكتب نصاً ثابتاً في مربع نص."},
    {"Form37", "the radio group exercise", "تمرين مجموعة أزرار الاختيار",
     "A radio group of three colours sets the window's colour.",
     "مجموعة من ثلاثة أزرار اختيار لثلاثة ألوان تحدد لون النافذة."},
};
} // namespace

// Searches from the first row down and stops at the first match, so if two rows had the same name,
// the later one would never be found. The result points into the table itself: it stays valid for
// the life of the program, and the caller must not free it. The argument must be a string that
// ends in a zero byte and must not be null, because strcmp reads it unchecked. It is needed only
// during the call, so the temporary bytes of a converted QString will do. The Arabic fields are
// plain bytes, to be decoded as UTF-8 when a QString is made of them.
const WindowText* windowText(const char* window)
{
    // The loop variable has to be a reference: its address is what the function returns, and with
    // a copy that address would be dead as soon as the loop ended. The comparison covers the whole
    // name and minds the case. Form3 fails against Form1 and Form2 and matches the third row;
    // Form10 passes over the Form1 row, because strcmp also compares the ending zero byte; form3,
    // the spelling Project uses for its target, matches nothing, so the lookup needs the window's
    // name and not the target's. With 36 rows a plain scan is enough, and the rows need no sorted
    // order.
    for (const WindowText& entry : kWindows)
        if (std::strcmp(entry.window, window) == 0)
            return &entry;
    // Reached when no row has the name: Form27, Form38, an empty string or a bare number such as 3
    // all end here. Tool numbers are not understood at this level; chooseWindow is the function
    // that takes them, and it reports a bad one by throwing, while this lookup throws nothing and
    // leaves the decision to its caller. A window added to the program's designs also ends here
    // until it gets a row in the table, and nothing at compile time points out that the row is
    // absent.
    return nullptr;
}

} // namespace exporter

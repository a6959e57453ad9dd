<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>AccessibleNames</name>
    <message>
        <source>The most important tools explained in qorvanto</source>
        <translation>شرح أهم الأدوات في qorvanto</translation>
    </message>
    <message>
        <source>Tool number</source>
        <translation>رقم الأداة</translation>
    </message>
    <message>
        <source>Password, first box</source>
        <translation>كلمة السر، المربع الأول</translation>
    </message>
    <message>
        <source>Password, second box</source>
        <translation>كلمة السر، المربع الثاني</translation>
    </message>
    <message>
        <source>Password, third box</source>
        <translation>كلمة السر، المربع الثالث</translation>
    </message>
    <message>
        <source>Password, fourth box</source>
        <translation>كلمة السر، المربع الرابع</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>الصورة</translation>
    </message>
    <message>
        <source>Memo 0</source>
        <translation>المذكرة 0</translation>
    </message>
    <message>
        <source>Memo 1</source>
        <translation>المذكرة 1</translation>
    </message>
    <message>
        <source>Memo 2</source>
        <translation>المذكرة 2</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>الموضع</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>التقدم</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>الأحمر</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>الأخضر</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>الأزرق</translation>
    </message>
    <message>
        <source>Red value</source>
        <translation>قيمة الأحمر</translation>
    </message>
    <message>
        <source>Green value</source>
        <translation>قيمة الأخضر</translation>
    </message>
    <message>
        <source>Blue value</source>
        <translation>قيمة الأزرق</translation>
    </message>
    <message>
        <source>Rich text</source>
        <translation>النص المنسق</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>المسار</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>شريط الأدوات</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>أدوات أخرى</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>القائمة الرئيسية</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>النص</translation>
    </message>
    <message>
        <source>Change the window&apos;s colour: choose a colour</source>
        <translation>تغيير لون النموذج: اختيار لون</translation>
    </message>
    <message>
        <source>Change the window&apos;s colour: the next colour</source>
        <translation>تغيير لون النموذج: اللون التالي</translation>
    </message>
    <message>
        <source>Memo with a popup menu</source>
        <translation>مذكرة لها قائمة منبثقة</translation>
    </message>
    <message>
        <source>First memo</source>
        <translation>المذكرة الأولى</translation>
    </message>
    <message>
        <source>Line to add</source>
        <translation>السطر المراد إضافته</translation>
    </message>
    <message>
        <source>Second memo</source>
        <translation>المذكرة الثانية</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>كلمة السر</translation>
    </message>
    <message>
        <source>Announcement</source>
        <translation>الإعلان</translation>
    </message>
    <message>
        <source>Picture of the font dialog</source>
        <translation>صورة مربع حوار الخط</translation>
    </message>
    <message>
        <source>Slider</source>
        <translation>المنزلق</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>الملاحظة</translation>
    </message>
    <message>
        <source>Loaded data</source>
        <translation>البيانات المحمّلة</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>التحميل</translation>
    </message>
    <message>
        <source>File to rename</source>
        <translation>الملف المراد إعادة تسميته</translation>
    </message>
    <message>
        <source>New name</source>
        <translation>الاسم الجديد</translation>
    </message>
    <message>
        <source>File to copy</source>
        <translation>الملف المراد نسخه</translation>
    </message>
    <message>
        <source>Name of the copy</source>
        <translation>اسم النسخة</translation>
    </message>
    <message>
        <source>File to delete</source>
        <translation>الملف المراد حذفه</translation>
    </message>
    <message>
        <source>File to create</source>
        <translation>الملف المراد إنشاؤه</translation>
    </message>
    <message>
        <source>Text of the file</source>
        <translation>نص الملف</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>المجلدات</translation>
    </message>
    <message>
        <source>File</source>
        <translation>الملف</translation>
    </message>
    <message>
        <source>Loading the text</source>
        <translation>تحميل النص</translation>
    </message>
    <message>
        <source>List</source>
        <translation>القائمة</translation>
    </message>
    <message>
        <source>Edition</source>
        <translation>الإصدار</translation>
    </message>
    <message>
        <source>Edition number</source>
        <translation>رقم الإصدار</translation>
    </message>
    <message>
        <source>Page, tool, tool number, the most important properties, the tool explained, example</source>
        <translation>الصفحة، الأداة، رقم الأداة، أهم الخصائص، شرح الأداة، مثال</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>The most important tools explained: a tutorial that explains 33 tools of graphical user interfaces, one by one, with exercises and a level test.</source>
        <translation>شرح أهم الأدوات: برنامج تعليمي يشرح 33 أداة من أدوات واجهات المستخدم، أداةً أداة، مع تمارين واختبار مستوى.</translation>
    </message>
    <message>
        <source>--export needs one folder to write the project into</source>
        <translation>يحتاج --export إلى مجلد واحد يُكتب فيه المشروع</translation>
    </message>
    <message>
        <source>The project of %1 is in %2: build it with cmake -S %2 -B %2/build &amp;&amp; cmake --build %2/build</source>
        <translation>مشروع %1 في %2: ابنِه بالأمر cmake -S %2 -B %2/build &amp;&amp; cmake --build %2/build</translation>
    </message>
    <message>
        <source>Writes into FOLDER, which must be new or empty, a project of its own that builds and runs a window: the exercise window of tool number N, or the window FormK.</source>
        <translation>يكتب في المجلد FOLDER، وهو مجلد جديد أو فارغ، مشروعاً مستقلاً يبني نافذة ويشغّلها: نافذة تمرين الأداة رقم N، أو النافذة FormK.</translation>
    </message>
    <message>
        <source>N|FormK</source>
        <translation>N|FormK</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>The folder --export writes into.</source>
        <translation>المجلد الذي يكتب فيه --export.</translation>
    </message>
    <message>
        <source>[FOLDER]</source>
        <translation>[FOLDER]</translation>
    </message>
    <message>
        <source>There is no tool %1: the tools are numbered 0 to %2.</source>
        <translation>لا توجد أداة رقمها %1: أرقام الأدوات من 0 إلى %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names more than one tool; give its number or more of its name:</source>
        <translation>&quot;%1&quot; اسم لأكثر من أداة؛ اكتب رقم الأداة أو مزيداً من اسمها:</translation>
    </message>
    <message>
        <source>No tool is named &quot;%1&quot;.</source>
        <translation>لا توجد أداة اسمها &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>No tool is named &quot;%1&quot;; the nearest:</source>
        <translation>لا توجد أداة اسمها &quot;%1&quot;؛ أقرب الأدوات إليه:</translation>
    </message>
    <message>
        <source>Prints the 33 tools, one a line: number, page, name and the first line of the description, between tabs.</source>
        <translation>يطبع الأدوات الـ 33، أداةً في كل سطر: رقمها وصفحتها واسمها والسطر الأول من وصفها، تفصل بينها علامات الجدولة.</translation>
    </message>
    <message>
        <source>Starts at the tool given by its number or its name (as the search finds it) and opens its exercise.</source>
        <translation>يبدأ عند الأداة المعطاة برقمها أو باسمها (كما يجدها البحث) ويفتح تمرينها.</translation>
    </message>
    <message>
        <source>tool</source>
        <translation>الأداة</translation>
    </message>
    <message>
        <source>Ends the program a moment after its first window is shown.</source>
        <translation>ينهي البرنامج بعد لحظة من ظهور أول نافذة له.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>وسيط غير متوقع: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Tool %1 has no exercise window: its button shows a message.</source>
        <translation>ليس للأداة %1 نافذة تمرين: زرها يعرض رسالة.</translation>
    </message>
    <message>
        <source>Tool %1 has no exercise: its button is disabled.</source>
        <translation>ليس للأداة %1 تمرين: زرها معطل.</translation>
    </message>
</context>
<context>
    <name>ExportTexts</name>
    <message>
        <source>The project cannot be written into &quot;%1&quot;: %2</source>
        <translation>لا يمكن كتابة المشروع في &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the folder is not empty; a project is written only into a new folder or an empty one</source>
        <translation>المجلد ليس فارغاً، والمشروع لا يُكتب إلا في مجلد جديد أو فارغ</translation>
    </message>
    <message>
        <source>the name is not a folder</source>
        <translation>الاسم ليس مجلداً</translation>
    </message>
    <message>
        <source>The program carries no source &quot;%1&quot;</source>
        <translation>لا يحمل البرنامج الملف المصدري &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The source &quot;%1&quot; includes &quot;%2&quot;, which the program does not carry</source>
        <translation>الملف المصدري &quot;%1&quot; يضمّن &quot;%2&quot;، والبرنامج لا يحمله</translation>
    </message>
    <message>
        <source>The program has no window &quot;%1&quot;: give a tool number from 0 to %2, or one of the windows %3</source>
        <translation>لا توجد في البرنامج نافذة &quot;%1&quot;: أعطِ رقم أداة من 0 إلى %2، أو إحدى النوافذ %3</translation>
    </message>
    <message>
        <source>There is no tool %1: the tools are numbered from 0 to %2</source>
        <translation>لا توجد أداة رقمها %1: أرقام الأدوات من 0 إلى %2</translation>
    </message>
    <message>
        <source>Tool %1 (%2) has no exercise window</source>
        <translation>الأداة %1 (%2) ليس لها نافذة تمرين</translation>
    </message>
    <message>
        <source>The catalogue names no window for tool %1</source>
        <translation>لا يذكر فهرس الأدوات نافذةً للأداة %1</translation>
    </message>
    <message>
        <source>The program has no window &quot;%1&quot;</source>
        <translation>لا توجد في البرنامج نافذة &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The source &quot;%1&quot; reaches the window %2, which the project cannot leave out</source>
        <translation>الملف المصدري &quot;%1&quot; يصل إلى النافذة %2، ولا يستطيع المشروع أن يحذف ذلك</translation>
    </message>
    <message>
        <source>The program carries no picture &quot;%1&quot;</source>
        <translation>لا يحمل البرنامج الصورة &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>FileTexts</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>لا يمكن فتح الملف &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>لا يمكن إنشاء الملف &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot read the attributes of &quot;%1&quot;. %2</source>
        <translation>لا يمكن قراءة خصائص &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot open folder &quot;%1&quot;. %2</source>
        <translation>لا يمكن فتح المجلد &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Cannot read folder &quot;%1&quot;. %2</source>
        <translation>لا يمكن قراءة المجلد &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>The source and the destination are the same file</source>
        <translation>المصدر والوجهة ملف واحد</translation>
    </message>
    <message>
        <source>The name is a symbolic link to a file that does not exist</source>
        <translation>الاسم رابط رمزي إلى ملف غير موجود</translation>
    </message>
    <message>
        <source>No new file can be made in the folder &quot;%1&quot;: %2</source>
        <translation>لا يمكن إنشاء ملف جديد في المجلد &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>This file has other names (hard links), which replacing it would part from it, so it was not replaced</source>
        <translation>لهذا الملف أسماء أخرى (روابط ثابتة)، واستبداله يفصلها عنه، فلم يُستبدل</translation>
    </message>
    <message>
        <source>The file belongs to another user or group, and its new copy could not stay theirs, so it was not replaced</source>
        <translation>الملف ملك لمستخدم آخر أو لمجموعة أخرى، ولا يمكن أن تبقى نسخته الجديدة لهما، فلم يُستبدل</translation>
    </message>
    <message>
        <source>The extended attribute &quot;%1&quot; cannot be carried over to the new copy of the file, so it was not replaced</source>
        <translation>لا يمكن نقل الخاصية الإضافية &quot;%1&quot; إلى نسخة الملف الجديدة، فلم يُستبدل</translation>
    </message>
    <message>
        <source>Not an ordinary file (a pipe, a device or a socket), so it is neither read nor written</source>
        <translation>ليس ملفاً عادياً (بل أنبوب أو جهاز أو مقبس)، فلا يُقرأ ولا يُكتب</translation>
    </message>
    <message>
        <source>The file is locked: another program is writing to it now</source>
        <translation>الملف مقفل: برنامج آخر يكتب فيه الآن</translation>
    </message>
    <message>
        <source>The file is %1 bytes long, and the viewer shows at most %2 bytes</source>
        <translation>حجم الملف %1 بايت، وأكبر ما يعرضه العارض %2 بايت</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>لا يوجد ملف أو مجلد بهذا الاسم</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>الإذن مرفوض: ليس لك حق الوصول إليه</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>العملية غير مسموح بها</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>يوجد ملف بهذا الاسم</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>لم تبقَ مساحة على القرص</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>تجاوزت الحصة المسموح بها على القرص</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>هذا مجلد وليس ملفاً</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>جزء من المسار ليس مجلداً</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>نظام الملفات للقراءة فقط</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>اسم الملف طويل جداً</translation>
    </message>
    <message>
        <source>Too many links</source>
        <translation>الروابط إلى الملف كثيرة جداً</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>الروابط الرمزية المتتالية كثيرة جداً</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>الجهاز أو المورد مشغول</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>الملف مشغول: برنامج يعمل منه الآن</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>لا يمكن النقل بين قرصين مختلفين بهذه الطريقة</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <translation>المجلد ليس فارغاً</translation>
    </message>
    <message>
        <source>%1</source>
        <comment>an error the system names in its own words, which are quoted</comment>
        <translation>خطأ من النظام (%1)</translation>
    </message>
    <message>
        <source>Line %1 holds %2 characters, and the viewer shows lines of at most %3 characters</source>
        <translation>في السطر %1 عدد %2 من الحروف، وأطول سطر يعرضه العارض %3 حرف</translation>
    </message>
    <message>
        <source>Its %1 lines would take about %2 MB in the viewer, which takes at most %3 MB for a text</source>
        <translation>أسطره البالغ عددها %1 تحتاج في العارض نحو %2 ميغابايت، وأكثر ما يأخذه العارض لنص %3 ميغابايت</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was copied to &quot;%2&quot;, but it was not removed: it changed, or another file took its name, while it was being copied. Both are kept</source>
        <translation>نُسخ &quot;%1&quot; إلى &quot;%2&quot; لكنه لم يُحذف: فقد تغيّر، أو أخذ ملف آخر اسمه، أثناء نسخه. أُبقي على كليهما</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>The picture has no pixels (%1 × %2)</source>
        <translation>الصورة بلا نقاط (%1 × %2)</translation>
    </message>
    <message>
        <source>Cannot open “%1”: %2</source>
        <translation>لا يمكن فتح “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot open “%1”: the file is empty</source>
        <translation>لا يمكن فتح “%1”: الملف فارغ</translation>
    </message>
    <message>
        <source>Cannot open “%1”: the file is too large for a picture</source>
        <translation>لا يمكن فتح “%1”: الملف أكبر من أن يكون صورة</translation>
    </message>
    <message>
        <source>Cannot open “%1”: a file without an extension is no known picture</source>
        <translation>لا يمكن فتح “%1”: ملف بلا امتداد ليس صورة معروفة</translation>
    </message>
    <message>
        <source>Cannot open “%1”: “.%2” is no known picture file extension</source>
        <translation>لا يمكن فتح “%1”: “.%2” ليس امتداداً معروفاً لملفات الصور</translation>
    </message>
    <message>
        <source>Cannot open “%1”: the picture cannot be read</source>
        <translation>لا يمكن فتح “%1”: لا يمكن قراءة الصورة</translation>
    </message>
    <message>
        <source>Cannot create the file “%1”: %2</source>
        <translation>لا يمكن إنشاء الملف “%1”: %2</translation>
    </message>
    <message>
        <source>Cannot write the file “%1”: %2</source>
        <translation>لا يمكن الكتابة في الملف “%1”: %2</translation>
    </message>
    <message>
        <source>bitmap</source>
        <translation>الصورة النقطية</translation>
    </message>
    <message>
        <source>the compressed pixels end early</source>
        <translation>النقاط المضغوطة تنتهي قبل أوانها</translation>
    </message>
    <message>
        <source>the header is cut short</source>
        <translation>الترويسة مقطوعة</translation>
    </message>
    <message>
        <source>its size is not valid</source>
        <translation>مقاسها غير صالح</translation>
    </message>
    <message>
        <source>its colour table is too long</source>
        <translation>جدول الألوان أطول مما ينبغي</translation>
    </message>
    <message>
        <source>the colour masks are missing</source>
        <translation>أقنعة الألوان مفقودة</translation>
    </message>
    <message>
        <source>its header kind is unknown</source>
        <translation>نوع الترويسة غير معروف</translation>
    </message>
    <message>
        <source>its colour depth is not valid</source>
        <translation>عمق الألوان غير صالح</translation>
    </message>
    <message>
        <source>the compression does not match the colour depth</source>
        <translation>الضغط لا يوافق عمق الألوان</translation>
    </message>
    <message>
        <source>The bitmap uses a compression this program does not read</source>
        <translation>الصورة النقطية مضغوطة بطريقة لا يقرؤها هذا البرنامج</translation>
    </message>
    <message>
        <source>the colour table is cut short</source>
        <translation>جدول الألوان مقطوع</translation>
    </message>
    <message>
        <source>the colour table is missing</source>
        <translation>جدول الألوان مفقود</translation>
    </message>
    <message>
        <source>the pixels are cut short</source>
        <translation>النقاط مقطوعة</translation>
    </message>
    <message>
        <source>There is not enough memory to open the picture</source>
        <translation>لا تكفي الذاكرة لفتح الصورة</translation>
    </message>
    <message>
        <source>The file is not a bitmap</source>
        <translation>الملف ليس صورة نقطية</translation>
    </message>
    <message>
        <source>the file is cut short</source>
        <translation>الملف مقطوع</translation>
    </message>
    <message>
        <source>The picture %1 is missing from the program</source>
        <translation>الصورة %1 مفقودة من البرنامج</translation>
    </message>
    <message>
        <source>(not a picture)</source>
        <translation>(ليس صورة)</translation>
    </message>
    <message>
        <source>All pictures (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)</source>
        <translation>كل الصور (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)</translation>
    </message>
    <message>
        <source>JPEG image (*.jpg *.jpeg)</source>
        <translation>صورة JPEG ‏(*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Bitmap (*.bmp)</source>
        <translation>صورة نقطية (*.bmp)</translation>
    </message>
    <message>
        <source>Icon (*.ico)</source>
        <translation>أيقونة (*.ico)</translation>
    </message>
    <message>
        <source>Enhanced metafile (*.emf)</source>
        <translation>ملف رسم محسَّن (*.emf)</translation>
    </message>
    <message>
        <source>Metafile (*.wmf)</source>
        <translation>ملف رسم (*.wmf)</translation>
    </message>
    <message>
        <source>%1 at byte %2</source>
        <translation>%1، عند البايت %2</translation>
    </message>
    <message>
        <source>The %1 is damaged (%2)</source>
        <translation>في %1 تلف (%2)</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>الأيقونة</translation>
    </message>
    <message>
        <source>a picture is cut short</source>
        <translation>إحدى صورها مقطوعة</translation>
    </message>
    <message>
        <source>a picture cannot be read</source>
        <translation>إحدى صورها لا يمكن قراءتها</translation>
    </message>
    <message>
        <source>a picture uses a compression icons do not have</source>
        <translation>إحدى صورها مضغوطة بطريقة لا تعرفها الأيقونات</translation>
    </message>
    <message>
        <source>a picture has no pixels</source>
        <translation>إحدى صورها بلا نقاط</translation>
    </message>
    <message>
        <source>The file is not an icon</source>
        <translation>الملف ليس أيقونة</translation>
    </message>
    <message>
        <source>it holds no picture</source>
        <translation>لا تحوي أي صورة</translation>
    </message>
    <message>
        <source>The picture contains no data</source>
        <translation>الصورة لا تحوي أي بيانات</translation>
    </message>
    <message>
        <source>Cannot open the picture &quot;%1&quot;: %2</source>
        <translation>لا يمكن فتح الصورة &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot read the picture &quot;%1&quot;: %2</source>
        <translation>لا يمكن قراءة الصورة &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot read the JPEG picture &quot;%1&quot;: %2</source>
        <translation>لا يمكن قراءة صورة JPEG ‏&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>There is no picture to save</source>
        <translation>لا توجد صورة لحفظها</translation>
    </message>
    <message>
        <source>Cannot save the picture &quot;%1&quot;: %2</source>
        <translation>لا يمكن حفظ الصورة &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>metafile</source>
        <translation>ملف الرسم</translation>
    </message>
    <message>
        <source>The file is not an enhanced metafile</source>
        <translation>الملف ليس ملف رسم محسَّناً</translation>
    </message>
    <message>
        <source>a record runs past the end of the file</source>
        <translation>أحد سجلاته يتجاوز نهاية الملف</translation>
    </message>
    <message>
        <source>the reference device has no size</source>
        <translation>الجهاز المرجعي بلا مقاس</translation>
    </message>
    <message>
        <source>the picture has no sensible size</source>
        <translation>الصورة بلا مقاس معقول</translation>
    </message>
    <message>
        <source>The file is not a Windows metafile</source>
        <translation>الملف ليس ملف رسم لويندوز</translation>
    </message>
    <message>
        <source>the picture has no size</source>
        <translation>الصورة بلا مقاس</translation>
    </message>
    <message>
        <source>There is not enough memory to draw the metafile</source>
        <translation>لا تكفي الذاكرة لرسم ملف الرسم</translation>
    </message>
    <message>
        <source>The picture is too large for a Windows metafile (%1 × %2 pixels; at most 32767 each way)</source>
        <translation>الصورة أكبر من أن تُحفظ ملف رسم لويندوز (%1 × %2 نقطة؛ والحد 32767 في كل اتجاه)</translation>
    </message>
    <message>
        <source>There is not enough memory to show the picture</source>
        <translation>لا تكفي الذاكرة لعرض الصورة</translation>
    </message>
    <message>
        <source>the picture needs more than 1 GiB (%1 × %2 pixels)</source>
        <translation>تحتاج الصورة إلى أكثر من 1 غيغابايت (%1 × %2 نقطة)</translation>
    </message>
    <message>
        <source>the pictures of the file together need more than 1 GiB</source>
        <translation>تحتاج الصور التي في الملف معًا إلى أكثر من 1 غيغابايت</translation>
    </message>
    <message>
        <source>the icon holds too many pictures: its %1 pictures together need more than 1 GiB</source>
        <translation>في الأيقونة صور كثيرة جدًا: تحتاج صورها الـ %1 معًا إلى أكثر من 1 غيغابايت</translation>
    </message>
    <message>
        <source>drawing the picture needs more than %1 MB of memory</source>
        <translation>يحتاج رسم الصورة إلى أكثر من %1 ميغابايت من الذاكرة</translation>
    </message>
    <message>
        <source>drawing the picture takes more work than is allowed (%1 million steps)</source>
        <translation>يتطلب رسم الصورة عملًا أكثر من المسموح به (%1 مليون خطوة)</translation>
    </message>
    <message>
        <source>the JPEG picture is written in more scans than are read for a picture of its size (%1 scans)</source>
        <translation>صورة JPEG مكتوبة في تمريرات أكثر مما يُقرأ لصورة بحجمها (%1 تمريرة)</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>لا توجد معاينة</translation>
    </message>
    <message>
        <source>a picture is not the size its header gives</source>
        <translation>حجم إحدى الصور غير الحجم الذي في ترويستها</translation>
    </message>
    <message>
        <source>a record runs past the end</source>
        <translation>أحد سجلاته يتجاوز النهاية</translation>
    </message>
    <message>
        <source>a record holds fewer points than it says</source>
        <translation>في أحد سجلاته نقاط أقل مما يذكر</translation>
    </message>
    <message>
        <source>a record holds fewer figures than it says</source>
        <translation>في أحد سجلاته أشكال أقل مما يذكر</translation>
    </message>
    <message>
        <source>a figure has more points than the record</source>
        <translation>في أحد الأشكال نقاط أكثر مما في سجله</translation>
    </message>
    <message>
        <source>an object index lies outside the object table</source>
        <translation>رقم أحد الكائنات خارج جدول الكائنات</translation>
    </message>
    <message>
        <source>the JPEG library reports: %1</source>
        <translation>أفادت مكتبة JPEG بما يلي: %1</translation>
    </message>
    <message>
        <source>a record is shorter than its contents</source>
        <translation>أحد سجلاته أقصر من محتواه</translation>
    </message>
    <message>
        <source>a region holds more rectangles than its record</source>
        <translation>في إحدى المناطق مستطيلات أكثر مما يسع سجلها</translation>
    </message>
    <message>
        <source>the object table is full</source>
        <translation>جدول الكائنات ممتلئ</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Drive</source>
        <translation>القرص</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ملفّ</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>مجلّد</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>يعرض المساعدة على خيارات سطر الأوامر.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>يعرض المساعدة مع خيارات Qt الخاصة.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;RTL&quot; in languages read right to left, as Qt&apos;s own translations say it; &quot;LTR&quot; in the others.</extracomment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;قصّ</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>ا&amp;نسخ</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>أل&amp;صق</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>احذف</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>حدّد الكلّ</translation>
    </message>
</context>
<context>
    <name>Sound</name>
    <message>
        <source>the module offers no sound player</source>
        <translation>الوحدة لا تقدّم مشغّل صوت</translation>
    </message>
    <message>
        <source>The sound system could not be loaded: %1</source>
        <translation>تعذّر تحميل نظام الصوت: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>%1: the example of %2</source>
        <translation>%1: مثال %2</translation>
    </message>
    <message>
        <source>The tool explained: %1</source>
        <translation>شرح الأداة: %1</translation>
    </message>
    <message>
        <source>The most important properties: %1</source>
        <translation>أهم الخصائص: %1</translation>
    </message>
</context>
<context>
    <name>TForm28</name>
    <message>
        <source>Copying the file</source>
        <translation>جارٍ نسخ الملف</translation>
    </message>
</context>
<context>
    <name>companion::CodeViewer</name>
    <message>
        <source>The window&apos;s unit</source>
        <translation>وحدة النافذة</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>الوحدة:</translation>
    </message>
    <message>
        <source>Find in the code</source>
        <translation>البحث في الشيفرة</translation>
    </message>
    <message>
        <source>Find (Ctrl+F)</source>
        <translation>بحث (Ctrl+F)</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>Enter or F3</source>
        <translation>Enter أو F3</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>السابق</translation>
    </message>
    <message>
        <source>Shift+Enter or Shift+F3</source>
        <translation>Shift+Enter أو Shift+F3</translation>
    </message>
    <message>
        <source>Code: %1</source>
        <translation>الشيفرة: %1</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>غير موجود</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>السطر %1</translation>
    </message>
    <message>
        <source>The unit&apos;s files</source>
        <translation>ملفات الوحدة</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Copies the selected code, or the whole page when nothing is selected</source>
        <translation>ينسخ الشيفرة المحددة، أو الصفحة كلها إن لم يُحدَّد شيء</translation>
    </message>
    <message>
        <source>Save as a project…</source>
        <translation>حفظ كمشروع…</translation>
    </message>
    <message>
        <source>Writes a project of its own that builds and runs this window, into a new or empty folder</source>
        <translation>يكتب في مجلد جديد أو فارغ مشروعاً مستقلاً يبني هذه النافذة ويشغّلها</translation>
    </message>
    <message>
        <source>Save %1 as a project: a new folder, or an empty one</source>
        <translation>حفظ %1 كمشروع: في مجلد جديد أو فارغ</translation>
    </message>
    <message>
        <source>The project of %1 is in %2. Build and run it there with:
cmake -S . -B build &amp;&amp; cmake --build build
build/%3</source>
        <translation>مشروع %1 في %2. ابنِه وشغّله هناك بالأمرين:
cmake -S . -B build &amp;&amp; cmake --build build
build/%3</translation>
    </message>
</context>
<context>
    <name>companion::Companion</name>
    <message>
        <source>Find a tool…</source>
        <translation>البحث عن أداة…</translation>
    </message>
    <message>
        <source>Event log</source>
        <translation>سجل الأحداث</translation>
    </message>
    <message>
        <source>Code of this window (%1)</source>
        <translation>شيفرة هذه النافذة (%1)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>مساعدة</translation>
    </message>
    <message>
        <source>Property panel</source>
        <translation>لوحة الخصائص</translation>
    </message>
</context>
<context>
    <name>companion::EventLog</name>
    <message>
        <source>Event log</source>
        <translation>سجل الأحداث</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>الأحداث</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>الوقت</translation>
    </message>
    <message>
        <source>Handler</source>
        <translation>المعالج</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>النافذة</translation>
    </message>
    <message>
        <source>Timer ticks too (the main window&apos;s clock, every second)</source>
        <translation>نبضات المؤقت أيضاً (ساعة النافذة الرئيسية كل ثانية)</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Copies the lines selected, or every line when none is</source>
        <translation>ينسخ الأسطر المحددة، أو كل الأسطر إن لم يُحدد شيء</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>حفظ…</translation>
    </message>
    <message>
        <source>Save the event log</source>
        <translation>حفظ سجل الأحداث</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>ملفات نصية (*.txt);;كل الملفات (*)</translation>
    </message>
</context>
<context>
    <name>companion::FindTool</name>
    <message>
        <source>Find a tool</source>
        <translation>البحث عن أداة</translation>
    </message>
    <message>
        <source>Type a word of the tool&apos;s name, its description or its properties:</source>
        <translation>اكتب كلمة من اسم الأداة أو من شرحها أو من خصائصها:</translation>
    </message>
    <message>
        <source>Words to find</source>
        <translation>كلمات البحث</translation>
    </message>
    <message>
        <source>Tools found</source>
        <translation>الأدوات الموجودة</translation>
    </message>
    <message>
        <source>Tool number</source>
        <translation>رقم الأداة</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>الصفحة</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>الأداة</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>شرح الأداة</translation>
    </message>
    <message>
        <source>Found in</source>
        <translation>وُجدت في</translation>
    </message>
    <message>
        <source>No tool holds these words.</source>
        <translation>لا توجد أداة فيها هذه الكلمات.</translation>
    </message>
    <message>
        <source>Tools: %1. Enter takes you to the tool selected, Esc closes the search.</source>
        <translation>عدد الأدوات: %1. Enter ينقلك إلى الأداة المحددة، وEsc يغلق البحث.</translation>
    </message>
</context>
<context>
    <name>companion::HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>مساعدة</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>صفحة المساعدة</translation>
    </message>
    <message>
        <source>How the program works</source>
        <translation>كيف يعمل البرنامج</translation>
    </message>
    <message>
        <source>The tool browser</source>
        <translation>متصفح الأدوات</translation>
    </message>
    <message>
        <source>The main window explains 33 tools of graphical user interfaces, one tool at a time. Change the tool number with its two arrows, or with the arrow keys, from 0 to 32: the palette page the tool belongs to and its name appear, the tool&apos;s description on the right and its most important properties on the left. The “موافق” button under the word “مثال” opens the tool&apos;s exercise.</source>
        <translation>تشرح النافذة الرئيسية 33 أداة من أدوات واجهات المستخدم، أداةً واحدة في كل مرة. غيّر رقم الأداة بسهمي رقم الأداة، أو بالسهمين في لوحة المفاتيح، من 0 إلى 32: تظهر الصفحة التي تنتمي إليها الأداة في لوحة الأدوات واسمها، وعلى اليمين شرح الأداة، وعلى اليسار أهم خصائصها. والزر «موافق» تحت كلمة «مثال» يفتح تمرين الأداة.</translation>
    </message>
    <message>
        <source>The exercises</source>
        <translation>التمارين</translation>
    </message>
    <message>
        <source>In each exercise you try the tool yourself, and read in the window the lines of code that make the exercise work. The back button takes you back to the main window, and every window stays as you left it until you come back to it.</source>
        <translation>في كل تمرين تجرب الأداة بنفسك، وتقرأ في النافذة أسطر الشيفرة التي تجعل التمرين يعمل. زر الرجوع يعيدك إلى النافذة الرئيسية، وتبقى كل نافذة كما تركتها إلى أن تعود إليها.</translation>
    </message>
    <message>
        <source>The level test</source>
        <translation>اختبار المستوى</translation>
    </message>
    <message>
        <source>The “إختبار” button of the main window opens the choice of a level: beginner, intermediate or professional. On the beginner&apos;s and the intermediate&apos;s pages you type your name and find four numbered examples, each of which you are asked to design a program like: for the beginner a note opened by a password, a slider that moves a progress bar, the font window and a loading screen; for the intermediate operations on files, a file browser that renames and deletes, an editor of file attributes and a sound player with a text viewer. The professional&apos;s page asks for a program that holds every tool of the pages it names.</source>
        <translation>الزر «إختبار» في النافذة الرئيسية يفتح اختيار المستوى: مبتدئ أو متوسط أو محترف. في صفحتي المبتدئ والمتوسط تكتب اسمك، وتجد أربعة أمثلة مرقمة يُطلب منك أن تصمم برنامجاً مثل كل منها: للمبتدئ مذكرة تُفتح بكلمة سر، وشريط تمرير يحرك شريط تقدم، ونافذة الخطوط، وشاشة تحميل؛ وللمتوسط عمليات على الملفات، ومتصفح ملفات يعيد التسمية ويحذف، ومحرر لخصائص الملفات، ومشغل أصوات مع عارض نصوص. أما صفحة المحترف فتطلب برنامجاً يحوي كل أدوات الصفحات التي تذكرها.</translation>
    </message>
    <message>
        <source>The keys</source>
        <translation>المفاتيح</translation>
    </message>
    <message>
        <source>Find a tool (in the main window)</source>
        <translation>البحث عن أداة (في النافذة الرئيسية)</translation>
    </message>
    <message>
        <source>The event log (in every window)</source>
        <translation>سجل الأحداث (في كل نافذة)</translation>
    </message>
    <message>
        <source>The code of this window (in every window of the program)</source>
        <translation>شيفرة هذه النافذة (في كل نافذة من نوافذ البرنامج)</translation>
    </message>
    <message>
        <source>This page (in every window)</source>
        <translation>هذه الصفحة (في كل نافذة)</translation>
    </message>
    <message>
        <source>The keyboard&apos;s menu key: a menu of these commands and their keys. A right click on the main window&apos;s background shows the same menu.</source>
        <translation>مفتاح القائمة في لوحة المفاتيح: قائمة بهذه الأوامر ومفاتيحها. وتظهر القائمة نفسها بالنقر بالزر الأيمن على خلفية النافذة الرئيسية.</translation>
    </message>
    <message>
        <source>Finding a tool</source>
        <translation>البحث عن أداة</translation>
    </message>
    <message>
        <source>Type a word of the tool&apos;s English name, of its description or of its properties, and the tools that hold all your words appear. Diacritics, tatweel, the form of the hamza (“اداة” finds “أداة”) and the case of Latin letters make no difference. The arrow keys move between the tools; Enter or a double click closes the search and takes the browser to the tool as the tool number&apos;s arrows do, and Esc closes it without changing anything.</source>
        <translation>اكتب كلمة من اسم الأداة بالإنجليزية أو من شرحها أو من خصائصها، فتظهر الأدوات التي فيها كل كلماتك. لا يهم التشكيل ولا التطويل ولا شكل الهمزة («اداة» تجد «أداة») ولا حالة الحروف اللاتينية. السهمان ينقلان بين الأدوات، وEnter أو النقر المزدوج يغلق البحث وينقل المتصفح إلى الأداة كما يفعل سهما رقم الأداة، وEsc يغلقه دون أن يغير شيئاً.</translation>
    </message>
    <message>
        <source>The event log</source>
        <translation>سجل الأحداث</translation>
    </message>
    <message>
        <source>While the log is open, every event handler that runs is written into it under its name as the design gives it, with the time and the window: TForm2.Edit1Change when you type into the first edit of the edits exercise, TForm1.ud1Click when you change the tool number. A handler that runs inside another is shown indented under it. The log keeps the last 1000 lines, and can be cleared, copied and saved as a text file. Double-click a line to open the code of its handler. While the log is closed it hears nothing.</source>
        <translation>ما دام السجل مفتوحاً يُكتب فيه كل معالج حدث يعمل، باسمه كما في التصميم، مع الوقت والنافذة: TForm2.Edit1Change حين تكتب في مربع النص الأول من تمرين مربعات النص، وTForm1.ud1Click حين تغير رقم الأداة. والمعالج الذي يعمل من داخل معالج آخر يظهر مزاحاً تحته. يحتفظ السجل بآخر 1000 سطر، ويمكن مسحه ونسخه وحفظه ملفاً نصياً. انقر نقراً مزدوجاً على سطر لتفتح شيفرة ذلك المعالج. وما دام السجل مغلقاً فهو لا يسمع شيئاً.</translation>
    </message>
    <message>
        <source>The code</source>
        <translation>الشيفرة</translation>
    </message>
    <message>
        <source>The code window shows the unit of the window you pressed F12 in: its event handlers in UnitN.cpp, its class in UnitN.h and its design in UnitN.ui, as the program itself was built from them, coloured and with line numbers. Ctrl+F finds in it, Enter or F3 goes to the next place found, and any other unit can be chosen from the list of units.</source>
        <translation>تعرض نافذة الشيفرة وحدة النافذة التي ضغطت فيها F12: معالجات أحداثها في UnitN.cpp، وصنفها في UnitN.h، وتصميمها في UnitN.ui، كما بُني منها البرنامج نفسه، ملونة وبأرقام الأسطر. Ctrl+F للبحث فيها، وEnter أو F3 للنتيجة التالية، ويمكن اختيار أي وحدة أخرى من قائمة الوحدات.</translation>
    </message>
    <message>
        <source>Where the code lives</source>
        <translation>أين توجد الشيفرة</translation>
    </message>
    <message>
        <source>The main window (Unit1) and the announcement window (Unit18)</source>
        <translation>النافذة الرئيسية (Unit1) ونافذة الإعلان (Unit18)</translation>
    </message>
    <message>
        <source>The exercise windows</source>
        <translation>نوافذ التمارين</translation>
    </message>
    <message>
        <source>The level choice, its pages and its examples</source>
        <translation>اختيار المستوى وصفحاته وأمثلته</translation>
    </message>
    <message>
        <source>The program&apos;s start and its register of windows</source>
        <translation>بدء البرنامج وسجل نوافذه</translation>
    </message>
    <message>
        <source>Our own layer under the windows: colours and messages, the masked edit, pictures, files and sound</source>
        <translation>طبقتنا الخاصة تحت النوافذ: الألوان والرسائل، وحقل القناع، والصور، والملفات، والصوت</translation>
    </message>
    <message>
        <source>The property panel of this window (in every window of the program)</source>
        <translation>لوحة خصائص هذه النافذة (في كل نافذة من نوافذ البرنامج)</translation>
    </message>
    <message>
        <source>The property panel</source>
        <translation>لوحة الخصائص</translation>
    </message>
    <message>
        <source>Ctrl+Shift+I opens, beside the window you are in, the list of its controls by their names in the design, each with its kind, and the properties of the one chosen: first those its tool&apos;s property pane explains, under the pane&apos;s words and beside their right names, then those every control has (its place and size, whether it is enabled and visible, its colour, font, hint, tab stop and reading direction). In an exercise the control of its tool is chosen first; “Choose with a click” chooses the control your next click in the window falls on, without working it. Change a value and the control takes it at once, and the exercise goes on with it: Enter applies, Esc leaves the value as it is, and a value the property cannot take is refused with a note. Each change shows the line of code that makes it, as the exercises print their lines and in this program&apos;s C++, and the event log lists it. The reset buttons give one property, the control or the whole window back the values of its design; nothing is kept once the program ends.</source>
        <translation>يفتح Ctrl+Shift+I بجانب النافذة التي أنت فيها قائمة أدواتها بأسمائها في التصميم، مع نوع كل منها، وخصائص الأداة المختارة: أولاً الخصائص التي تشرحها لوحة خصائص أداتها، بكلمات اللوحة وبجانبها أسماؤها الصحيحة، ثم الخصائص التي لكل أداة (مكانها وحجمها، وهل هي مفعّلة وظاهرة، ولونها وخطها وتلميحها ووقوفها عند Tab واتجاه قراءتها). في التمرين تُختار أداة التمرين أولاً، و«الاختيار بالنقر» يختار الأداة التي تقع عليها نقرتك التالية في النافذة دون أن يعمل بها. غيّر قيمة فتأخذها الأداة في الحال ويمضي التمرين بها: Enter يطبّق القيمة، وEsc يتركها كما هي، والقيمة التي لا تقبلها الخاصية تُرفض مع ملاحظة. ويظهر مع كل تغيير سطر الشيفرة الذي يحدثه، كما تطبع التمارين أسطرها وبلغة ⁦C++⁩ التي كُتب بها هذا البرنامج، ويسجله سجل الأحداث. وتعيد أزرار الإعادة خاصية واحدة أو الأداة كلها أو النافذة كلها إلى قيم تصميمها؛ ولا يُحفظ شيء بعد انتهاء البرنامج.</translation>
    </message>
    <message>
        <source>The search for a tool, the event log, the code, the property panel and this page</source>
        <translation>البحث عن أداة وسجل الأحداث والشيفرة ولوحة الخصائص وهذه الصفحة</translation>
    </message>
</context>
<context>
    <name>companion::PropertyPanel</name>
    <message>
        <source>Choose with a click</source>
        <translation>الاختيار بالنقر</translation>
    </message>
    <message>
        <source>Reset this property</source>
        <translation>إعادة هذه الخاصية</translation>
    </message>
    <message>
        <source>Reset the component</source>
        <translation>إعادة الأداة</translation>
    </message>
    <message>
        <source>Reset the window</source>
        <translation>إعادة النافذة</translation>
    </message>
    <message>
        <source>Property panel</source>
        <translation>لوحة الخصائص</translation>
    </message>
    <message>
        <source>Components of the window</source>
        <translation>أدوات النافذة</translation>
    </message>
    <message>
        <source>&amp;Component:</source>
        <translation>الأ&amp;داة:</translation>
    </message>
    <message>
        <source>The next click in the window chooses the control under the pointer, without working it. Esc stops choosing.</source>
        <translation>النقرة التالية في النافذة تختار الأداة التي تحت المؤشر دون أن تعمل بها. Esc يوقف الاختيار.</translation>
    </message>
    <message>
        <source>In the lesson</source>
        <translation>في الدرس</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>الخاصية</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>القيمة</translation>
    </message>
    <message>
        <source>Gives the property whose editor was last used the value of the design</source>
        <translation>يعيد الخاصية التي استُعمل محررها آخر مرة إلى قيمتها في التصميم</translation>
    </message>
    <message>
        <source>Gives every property of the component the value of the design</source>
        <translation>يعيد كل خصائص الأداة إلى قيمها في التصميم</translation>
    </message>
    <message>
        <source>Gives every component of the window the values of the design</source>
        <translation>يعيد كل أدوات النافذة إلى قيمها في التصميم</translation>
    </message>
    <message>
        <source>The change in the printed lines&apos; style</source>
        <translation>التغيير بأسلوب الأسطر المطبوعة</translation>
    </message>
    <message>
        <source>The change in this program&apos;s C++</source>
        <translation>التغيير بلغة ⁦C++⁩ التي كُتب بها هذا البرنامج</translation>
    </message>
    <message>
        <source>In the printed lines&apos; style:</source>
        <translation>بأسلوب الأسطر المطبوعة:</translation>
    </message>
    <message>
        <source>In this program&apos;s C++ (Qt):</source>
        <translation>بلغة هذا البرنامج، ⁦C++⁩ مع Qt:</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Copy the change in the printed lines&apos; style</source>
        <translation>نسخ التغيير بأسلوب الأسطر المطبوعة</translation>
    </message>
    <message>
        <source>Copy the change in this program&apos;s C++</source>
        <translation>نسخ التغيير بلغة ⁦C++⁩</translation>
    </message>
    <message>
        <source>Window: %1</source>
        <translation>النافذة: %1</translation>
    </message>
    <message>
        <source>Open a picture file</source>
        <translation>فتح ملف صورة</translation>
    </message>
    <message>
        <source>Enter applies; Shift+Enter begins a new line</source>
        <translation>Enter يطبّق القيمة، وShift+Enter يبدأ سطراً جديداً</translation>
    </message>
    <message>
        <source>(no picture)</source>
        <translation>(لا صورة)</translation>
    </message>
    <message>
        <source>The text is too long to be shown here; it is left as it is.</source>
        <translation>النص أطول من أن يُعرض هنا، فيبقى كما هو.</translation>
    </message>
    <message>
        <source>%1 was left as it was.</source>
        <translation>بقيت %1 كما كانت.</translation>
    </message>
    <message>
        <source>Reset %1</source>
        <translation>إعادة %1</translation>
    </message>
    <message>
        <source>Click the control to look at in the window %1 (Esc stops).</source>
        <translation>انقر في النافذة %1 الأداة التي تريد رؤية خصائصها (Esc يوقف الاختيار).</translation>
    </message>
    <message>
        <source>%1 chosen.</source>
        <translation>اختيرت %1.</translation>
    </message>
    <message>
        <source>The value must be a whole number from %1 to %2.</source>
        <translation>يجب أن تكون القيمة عدداً صحيحاً بين %1 و%2.</translation>
    </message>
    <message>
        <source>The text is longer than MaxLength lets the edit hold (%1 characters).</source>
        <translation>النص أطول مما تسمح به MaxLength لمربع النص (%1 حرفاً).</translation>
    </message>
    <message>
        <source>A masked edit holds as many characters as its mask has places (%1): clear Edit mask to choose another length.</source>
        <translation>يحمل مربع النص ذو القناع من الحروف بقدر ما في قناعه من خانات (%1): امسح Edit mask لتختار طولاً آخر.</translation>
    </message>
    <message>
        <source>The mask does not take this text: write it as the mask shows it.</source>
        <translation>القناع لا يقبل هذا النص: اكتبه كما يعرضه القناع.</translation>
    </message>
    <message>
        <source>The mask ends in \, which makes nothing after it a letter of its own.</source>
        <translation>ينتهي القناع بالرمز \ ولا شيء بعده ليجعله حرفاً ثابتاً.</translation>
    </message>
    <message>
        <source>The mask has no place to type into (0 9 L l A a C c #).</source>
        <translation>ليس في القناع خانة يُكتب فيها (0 9 L l A a C c #).</translation>
    </message>
    <message>
        <source>After the second ; comes one character, the one shown in a place not yet filled.</source>
        <translation>بعد الفاصلة المنقوطة الثانية حرف واحد، هو الذي يظهر في الخانة التي لم تُملأ بعد.</translation>
    </message>
    <message>
        <source>Between the two ; comes 0 (the text without the fixed letters) or 1 (with them).</source>
        <translation>بين الفاصلتين المنقوطتين 0 (النص دون الحروف الثابتة) أو 1 (معها).</translation>
    </message>
    <message>
        <source>The mask holds a character that cannot be shown.</source>
        <translation>في القناع حرف لا يمكن عرضه.</translation>
    </message>
    <message>
        <source>A mask has at most %1 places.</source>
        <translation>لا يزيد القناع على %1 خانة.</translation>
    </message>
    <message>
        <source>One character that can be seen, or nothing for none (#0).</source>
        <translation>حرف واحد يمكن رؤيته، أو لا شيء لترك الحرف (#0).</translation>
    </message>
    <message>
        <source>The colour box has no entry of this colour.</source>
        <translation>ليس في مربع الألوان هذا اللون.</translation>
    </message>
    <message>
        <source>Min cannot be greater than Max.</source>
        <translation>لا يمكن أن تكون Min أكبر من Max.</translation>
    </message>
    <message>
        <source>The track bar draws a tick at every %1 steps: at most %2 ticks, so Max - Min is at most %3.</source>
        <translation>يرسم شريط التمرير علامة كل %1 خطوة ولا يرسم أكثر من %2 علامة، فلا يزيد Max - Min على %3.</translation>
    </message>
    <message>
        <source>The menu keeps its %1 items: change their captions, one a line.</source>
        <translation>تبقى بنود القائمة %1 كما هي: غيّر عناوينها، عنواناً في كل سطر.</translation>
    </message>
    <message>
        <source>There cannot be more columns than items (%1).</source>
        <translation>لا يمكن أن تكون الأعمدة أكثر من العناصر (%1).</translation>
    </message>
    <message>
        <source>A filter is pairs of a description and a mask, all parted by |: Text files|*.txt</source>
        <translation>المرشح أزواج من وصف وقناع، تفصل بينها كلها |، مثل: Text files|*.txt</translation>
    </message>
    <message>
        <source>MinFontSize cannot be greater than MaxFontSize (0 is no limit).</source>
        <translation>لا يمكن أن تكون MinFontSize أكبر من MaxFontSize (الصفر يعني بلا حد).</translation>
    </message>
    <message>
        <source>It cannot be linked to %1: %2</source>
        <translation>لا يمكن ربطها بـ%1: %2</translation>
    </message>
</context>
<context>
    <name>platform::FileDialog</name>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>ولا شيء غيرها</numerusform>
            <numerusform>واسم آخر</numerusform>
            <numerusform>واسمان آخران</numerusform>
            <numerusform>و%n أسماء أخرى</numerusform>
            <numerusform>و%n اسمًا آخر</numerusform>
            <numerusform>و%n اسم آخر</numerusform>
        </translation>
    </message>
    <message>
        <source>Not in the list, as their names are not UTF-8 (choose one to type it): %1</source>
        <translation>ليست في القائمة لأن أسماءها ليست بترميز UTF-8 (اختر أحدها لكتابته): %1</translation>
    </message>
</context>
<context>
    <name>platform::FileList</name>
    <message>
        <source>Reading the folder</source>
        <translation>جارٍ قراءة المجلد</translation>
    </message>
</context>
<context>
    <name>platform::FontDialog</name>
    <message>
        <source>There is no font with that name.
Choose a font from the list of fonts.</source>
        <translation>لا يوجد خط بهذا الاسم.
اختر خطاً من قائمة الخطوط.</translation>
    </message>
    <message>
        <source>The size must be a whole number of points from 1 to 1638.</source>
        <translation>يجب أن يكون الحجم عدداً صحيحاً من النقاط بين 1 و1638.</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;يتوسطه خط</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;تحته خط</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>الخط</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>ال&amp;خط:</translation>
    </message>
    <message>
        <source>Font st&amp;yle:</source>
        <translation>ن&amp;مط الخط:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>ال&amp;حجم:</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>التأثيرات</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <translation>الل&amp;ون:</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>نموذج</translation>
    </message>
    <message>
        <source>Sc&amp;ript:</source>
        <translation>ال&amp;كتابة:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>مخصّص</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>عادي</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>مائل</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>عريض</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>عريض مائل</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>أسود</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>خمري</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>أخضر</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>زيتوني</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>كحلي</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>أرجواني</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>أزرق مخضر</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>رمادي</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>فضي</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>أحمر</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>أخضر فاتح</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>أصفر</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>أزرق</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>فوشي</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>سماوي</translation>
    </message>
    <message>
        <source>White</source>
        <translation>أبيض</translation>
    </message>
    <message>
        <source>The size must be a whole number of points from %1 to %2.</source>
        <translation>يجب أن يكون الحجم عدداً صحيحاً من النقاط بين %1 و%2.</translation>
    </message>
</context>
<context>
    <name>platform::ImageControl</name>
    <message>
        <source>Opening the picture</source>
        <translation>جارٍ فتح الصورة</translation>
    </message>
</context>
<context>
    <name>platform::LongWork</name>
    <message>
        <source>%1; Esc stops it</source>
        <translation>%1؛ يوقفه المفتاح Esc</translation>
    </message>
</context>
<context>
    <name>platform::MaskEdit</name>
    <message>
        <source>Invalid entry: fill in every required position, or press Esc to undo the changes</source>
        <translation>إدخال غير صالح: املأ كل خانة مطلوبة، أو اضغط Esc للتراجع عن التغييرات</translation>
    </message>
</context>
<context>
    <name>platform::MediaPlayer</name>
    <message>
        <source>Play</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>خطوة إلى الأمام</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>خطوة إلى الوراء</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>تسجيل</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>إخراج</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; could not be played: %2</source>
        <translation>تعذّر تشغيل الملف &quot;%1&quot; (%2)</translation>
    </message>
    <message>
        <source>The specified file could not be found: &quot;%1&quot;</source>
        <translation>لم يوجد الملف المحدد: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The file holds no sound that can be played: &quot;%1&quot;</source>
        <translation>الملف لا يحوي صوتاً يمكن تشغيله: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The media system did not answer in time</source>
        <translation>لم يُجب نظام الوسائط في الوقت المحدد</translation>
    </message>
    <message>
        <source>The file could not be played: &quot;%1&quot;</source>
        <translation>تعذّر تشغيل الملف: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Next track</source>
        <translation>المقطع التالي</translation>
    </message>
    <message>
        <source>Previous track</source>
        <translation>المقطع السابق</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; ended without playing any sound</source>
        <translation>انتهى الملف &quot;%1&quot; دون أن يُسمع منه أي صوت</translation>
    </message>
    <message>
        <source>Opening the sound file; Esc stops it</source>
        <translation>جارٍ فتح ملف الصوت؛ يوقفه المفتاح Esc</translation>
    </message>
</context>
<context>
    <name>platform::UpDown</name>
    <message>
        <source>Up</source>
        <translation>زيادة</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>إنقاص</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>CommandLine</name>
    <message>
        <source>The most important tools explained: a tutorial that explains 33 tools of graphical user interfaces, one by one, with exercises and a level test.</source>
        <translation>شرح أهم الأدوات: برنامج تعليمي يشرح ٣٣ أداة من أدوات واجهات المستخدم، أداةً أداة، مع تمارين واختبار مستوى.</translation>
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
</context>
<context>
    <name>Picture</name>
    <message>
        <source>The picture has no pixels (%1 × %2)</source>
        <translation>الصورة بلا نقاط (%1 × %2)</translation>
    </message>
    <message>
        <source>The picture is too large to open (%1 × %2 pixels)</source>
        <translation>الصورة أكبر من أن تُفتح (%1 × %2 نقطة)</translation>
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
        <translation>ق&amp;صّ</translation>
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
        <translation>اختر الكل</translation>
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
        <source>Next</source>
        <translation>التالي</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>السابق</translation>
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
</context>
</TS>

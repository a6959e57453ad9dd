/*
 * Translates the designs' colour names to colours and back, looks system roles up in a palette,
 * and keeps widgets painted in the result. A colour given to a widget lives in a dynamic property;
 * an event filter on the widget reads it back and rebuilds the palette when the scheme changes.
 * Which palette a role is looked up in is decided by schemeOf, from a mark on the widget's
 * top-level window. A second filter gives marked windows and their menus the designs' palette once
 * the desktop's differs. Properties are set before palettes, since the filters work from the
 * properties alone.
 */
#include "platform/core/Colour.h"

#include "platform/core/Window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>
#include <QWidget>

namespace platform {

namespace {

struct RoleName {
    const char* name;
    Colour::Role role;
};

// Searched both ways: by name in fromName, by role in name(). A role without a row here would be
// written as "#000000", since a system colour holds zero for its three bytes.
constexpr RoleName kRoleNames[] = {
    {"clActiveCaption", Colour::Role::ActiveCaption},
    {"clBtnFace", Colour::Role::BtnFace},
    {"clBtnHighlight", Colour::Role::BtnHighlight},
    {"clBtnShadow", Colour::Role::BtnShadow},
    {"clBtnText", Colour::Role::BtnText},
    {"clHighlight", Colour::Role::Highlight},
    {"clHighlightText", Colour::Role::HighlightText},
    {"clMenuHighlight", Colour::Role::MenuHighlight},
    {"clGradientActiveCaption", Colour::Role::GradientActiveCaption},
    {"clGradientInactiveCaption", Colour::Role::GradientInactiveCaption},
    {"clInactiveCaption", Colour::Role::InactiveCaption},
    {"clInactiveCaptionText", Colour::Role::InactiveCaptionText},
    {"clCaptionText", Colour::Role::CaptionText},
    {"clWindowFrame", Colour::Role::WindowFrame},
    {"clInfoText", Colour::Role::InfoText},
    {"clInfoBk", Colour::Role::InfoBk},
    {"clWindowText", Colour::Role::WindowText},
    {"clWindow", Colour::Role::Window},
    {"clMenu", Colour::Role::Menu},
    {"clMenuText", Colour::Role::MenuText},
    {"clMenuBar", Colour::Role::MenuBar},
    {"clGrayText", Colour::Role::GrayText},
    {"clBackground", Colour::Role::Background},
    {"clAppWorkSpace", Colour::Role::AppWorkSpace},
    {"clActiveBorder", Colour::Role::ActiveBorder},
    {"clInactiveBorder", Colour::Role::InactiveBorder},
    {"clHotLight", Colour::Role::HotLight},
    {"cl3DDkShadow", Colour::Role::ThreeDDkShadow},
    {"cl3DLight", Colour::Role::ThreeDLight},
    {"clScrollBar", Colour::Role::ScrollBar},
    {"clDefault", Colour::Role::Default},
};

struct RgbName {
    const char* name;
    Colour colour;
};

constexpr RgbName kRgbNames[] = {
    {"clBlack", colours::clBlack}, {"clMaroon", colours::clMaroon}, {"clGreen", colours::clGreen},
    {"clOlive", colours::clOlive}, {"clNavy", colours::clNavy},     {"clPurple", colours::clPurple},
    {"clTeal", colours::clTeal},   {"clGray", colours::clGray},     {"clSilver", colours::clSilver},
    {"clRed", colours::clRed},     {"clLime", colours::clLime},     {"clYellow", colours::clYellow},
    {"clBlue", colours::clBlue},   {"clFuchsia", colours::clFuchsia}, {"clAqua", colours::clAqua},
    {"clWhite", colours::clWhite}, {"clMoneyGreen", colours::clMoneyGreen}, {"clSkyBlue", colours::clSkyBlue},
    {"clCream", colours::clCream}, {"clMedGray", colours::clMedGray},
};

// Dynamic properties on the widgets. The first two hold a Colour, and an invalid value means none
// was given; kKept marks a widget that has its ColourKeeper, and kDesignScheme marks a designed
// window.
const char kWindowColour[] = "_tutor_colour";
const char kFontColour[] = "_tutor_fontColour";
const char kKept[] = "_tutor_colourKept";
const char kDesignScheme[] = "_tutor_designScheme";

} // namespace

const QList<Colour>& standardColours()
{
    using namespace colours;
    static const QList<Colour> list{clBlack, clMaroon, clGreen,  clOlive, clNavy, clPurple,  clTeal, clGray,
                                    clSilver, clRed,  clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
    return list;
}

const QList<Colour>& extendedColours()
{
    using namespace colours;
    static const QList<Colour> list{clMoneyGreen, clSkyBlue, clCream, clMedGray};
    return list;
}

// Has no clDefault, though fromName and name() know it.
const QList<Colour>& systemColours()
{
    using namespace colours;
    // In the order of the desktop's own numbering of its system colours.
    static const QList<Colour> list{
        clScrollBar,  clBackground,   clActiveCaption,   clInactiveCaption,
        clMenu,       clWindow,       clWindowFrame,     clMenuText,
        clWindowText, clCaptionText,  clActiveBorder,    clInactiveBorder,
        clAppWorkSpace, clHighlight,  clHighlightText,   clBtnFace,
        clBtnShadow,  clGrayText,     clBtnText,         clInactiveCaptionText,
        clBtnHighlight, cl3DDkShadow, cl3DLight,         clInfoText,
        clInfoBk,     clHotLight,     clGradientActiveCaption, clGradientInactiveCaption,
        clMenuHighlight, clMenuBar,
    };
    return list;
}

// Tries the role names, then the named RGB colours, both without regard to case, and leaves the
// rest to Qt, so "#ff0000" and "red" both give a colour equal to clRed. Text that nothing
// recognises gives the default Colour, which is equal to clBlack, so a caller can't tell the two
// apart by the result.
Colour Colour::fromName(const QString& name)
{
    for (const auto& r : kRoleNames)
        if (name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0)
            return system(r.role);
    for (const auto& r : kRgbNames)
        if (name.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0)
            return r.colour;
    const QColor c = QColor::fromString(name);
    return c.isValid() ? rgb(c.red(), c.green(), c.blue()) : Colour();
}

// The reverse of fromName: rgb(255, 0, 0) gives "clRed", while rgb(1, 2, 3), which has no name in
// the table, gives "#010203".
QString Colour::name() const
{
    for (const auto& r : kRoleNames)
        if (r.role == role_ && isSystem())
            return QLatin1String(r.name);
    for (const auto& r : kRgbNames)
        if (r.colour == *this)
            return QLatin1String(r.name);
    return QColor(r_, g_, b_).name();
}

QColor Colour::resolve() const
{
    return resolve(QApplication::palette());
}

QColor Colour::resolve(const QPalette& p) const
{
    using P = QPalette;
    // Several roles share one palette entry, so a resolved colour can't be turned back into its
    // role. Where no group is named, the palette's current group is used; the caption, highlight
    // and grey text roles name theirs, so they look the same whatever that group is.
    switch (role_) {
    case Role::None: return QColor(r_, g_, b_);
    case Role::ActiveCaption: return p.color(P::Active, P::Highlight);
    // Multiplies the brightness by 1.5: an HSV value of 120 becomes 180. Past the maximum, Qt
    // lowers the saturation instead.
    case Role::GradientActiveCaption: return p.color(P::Active, P::Highlight).lighter(150);
    case Role::InactiveCaption: return p.color(P::Inactive, P::Highlight);
    case Role::GradientInactiveCaption: return p.color(P::Inactive, P::Highlight).lighter(150);
    case Role::CaptionText: return p.color(P::Active, P::HighlightedText);
    case Role::InactiveCaptionText: return p.color(P::Inactive, P::HighlightedText);
    case Role::BtnFace: return p.color(P::Button);
    case Role::BtnHighlight: return p.color(P::Light);
    case Role::BtnShadow: return p.color(P::Dark);
    case Role::BtnText: return p.color(P::ButtonText);
    case Role::Highlight: return p.color(P::Active, P::Highlight);
    case Role::HighlightText: return p.color(P::Active, P::HighlightedText);
    case Role::MenuHighlight: return p.color(P::Active, P::Highlight);
    case Role::WindowFrame: return p.color(P::Shadow);
    case Role::InfoText: return p.color(P::ToolTipText);
    case Role::InfoBk: return p.color(P::ToolTipBase);
    case Role::WindowText: return p.color(P::WindowText);
    case Role::Window: return p.color(P::Base);
    case Role::Menu: return p.color(P::Window);
    case Role::MenuText: return p.color(P::WindowText);
    case Role::MenuBar: return p.color(P::Window);
    case Role::GrayText: return p.color(P::Disabled, P::Text);
    case Role::Background: return p.color(P::Dark);
    case Role::AppWorkSpace: return p.color(P::Mid);
    case Role::ActiveBorder: return p.color(P::Button);
    case Role::InactiveBorder: return p.color(P::Button);
    case Role::HotLight: return p.color(P::Link);
    case Role::ThreeDDkShadow: return p.color(P::Shadow);
    case Role::ThreeDLight: return p.color(P::Midlight);
    case Role::ScrollBar: return p.color(P::Button);
    case Role::Default: return p.color(P::Window);
    }
    // Reached only by a value outside the enum. The switch has no default case, so a compiler can
    // warn of a role that was left out.
    return QColor(r_, g_, b_);
}

namespace {

// Re-applies a widget's colours from the application palette whenever the
// desktop scheme changes.
class ColourKeeper : public QObject {
public:
    // The widget owns its keeper, so the filter lasts as long as the widget does.
    explicit ColourKeeper(QWidget* w) : QObject(w) { w->installEventFilter(this); }

    // One keeper per widget. The mark is a property, not a search of the
    // widget's children: without a meta-object of its own a keeper cannot be
    // told apart from the widget's controls.
    static void ensure(QWidget* w)
    {
        if (w->property(kKept).toBool())
            return;
        w->setProperty(kKept, true);
        new ColourKeeper(w);
    }

    // Starts from the widget's present palette, so roles that neither colour touches stay as they
    // are. The colours are looked up in the scheme and not in that palette: a list painted red has
    // red as its Base, and clWindow, which reads Base, would come out red too.
    static void apply(QWidget* w)
    {
        QPalette pal = w->palette();
        const QPalette base = schemeOf(w);
        const QVariant bg = w->property(kWindowColour);
        const QVariant fg = w->property(kFontColour);
        if (bg.isValid()) {
            const QColor c = bg.value<Colour>().resolve(base);
            pal.setColor(QPalette::Window, c);
            // A text field or a list shows its colour where its text is.
            if (isField(w))
                pal.setColor(QPalette::Base, c);
            // Without this a child widget would not paint its Window colour and its parent would
            // show through.
            w->setAutoFillBackground(true);
        }
        if (fg.isValid()) {
            const QColor c = fg.value<Colour>().resolve(base);
            // The Disabled group is left out, so a disabled control keeps its greyed text.
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                for (auto group : {QPalette::Active, QPalette::Inactive})
                    pal.setColor(group, role, c);
        }
        w->setPalette(pal);
    }

    static bool isField(const QWidget* w)
    {
        // A scroll area that is itself a window is not counted as a field: only its Window role is
        // painted.
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
            || (qobject_cast<const QAbstractScrollArea*>(w) && !w->isWindow());
    }

protected:
    // A top-level window hears of a new scheme as an ApplicationPaletteChange;
    // a control hears of it as a PaletteChange handed down by its window.
    // Re-applying an unchanged palette sends no further event, so this ends.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const auto t = e->type();
        if (!applying_ && (t == QEvent::ApplicationPaletteChange || t == QEvent::PaletteChange || t == QEvent::ThemeChange)) {
            // The setPalette call in apply sends a PaletteChange straight back to this filter,
            // before it returns; the flag stops that from starting another round.
            applying_ = true;
            apply(static_cast<QWidget*>(o));
            applying_ = false;
        }
        return false;
    }

private:
    bool applying_ = false;
};

} // namespace

const QPalette& designScheme()
{
    // Made on the first call and then kept, so the application object must exist by then.
    static const QPalette scheme = [] {
        QPalette p = QApplication::style()->standardPalette();
        // Every role set: a change of the desktop's scheme changes none of them.
        p.setResolveMask(~QPalette::ResolveMask(0));
        return p;
    }();
    return scheme;
}

namespace {
const char kSchemeGiven[] = "_tutor_designSchemeGiven";

// Gives a designed window, and its menus, the designs' scheme once the
// desktop's differs from it; while the two are alike the window takes its
// palette from the desktop's as every widget does (a palette of its own
// for each of the main window's hundred controls cost 2 % of the start-up).
class SchemeKeeper : public QObject {
public:
    explicit SchemeKeeper(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    // Does nothing while the two palettes have the same colours. Once they differ, the mark on the
    // window makes the change permanent: the window stays in the designs' scheme even if the
    // desktop's returns to it. Menus carry marks of their own and are looked for on each later
    // call, so one added after the window was switched gets the scheme at the next show or palette
    // change.
    static void keep(QWidget* window)
    {
        if (!window->property(kSchemeGiven).toBool()) {
            if (QApplication::palette() == designScheme())
                return;
            window->setProperty(kSchemeGiven, true);
            window->setPalette(designScheme());
            // The window's own colour goes on over the scheme.
            if (window->property(kKept).toBool())
                ColourKeeper::apply(window);
        }
        // A menu drops down as a window of its own, which takes no palette
        // from the window it belongs to.
        for (QMenu* menu : window->findChildren<QMenu*>())
            if (!menu->property(kSchemeGiven).toBool()) {
                menu->setProperty(kSchemeGiven, true);
                menu->setPalette(designScheme());
            }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Show is watched as well, to reach menus added since the last call.
        if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::Show)
            keep(static_cast<QWidget*>(watched));
        return false;
    }
};
} // namespace

void keepDesignScheme(QWidget* window)
{
    // Set before keep runs, because applying the window's colour there asks schemeOf, which reads
    // this mark. Call this function once for a window, as each call adds another filter.
    window->setProperty(kDesignScheme, true);
    new SchemeKeeper(window);
    SchemeKeeper::keep(window);
}

QPalette schemeOf(const QWidget* widget)
{
    // The mark is read from the nearest top-level window, so a dialog opened by a designed window,
    // being its own window, gets the desktop's palette.
    if (widget->window()->property(kDesignScheme).toBool())
        return designScheme();
    return QApplication::palette(widget);
}

// Takes the normal look from the icon and has the style derive the other three from it with the
// scheme's palette. The pixmaps are fixed once made, so after a change of scheme the icon has to
// be built again.
QIcon iconInScheme(const QIcon& icon, const QWidget* widget, const QSize& size)
{
    QStyleOption option;
    option.palette = schemeOf(widget);
    QIcon out;
    // On a screen with a ratio of 1.5, a 16 by 16 icon is asked for at 16 and at 24 pixels; at a
    // ratio of 1 the second would be a duplicate.
    QList<qreal> ratios{1.0};
    if (!qFuzzyCompare(widget->devicePixelRatioF(), 1.0))
        ratios << widget->devicePixelRatioF();
    for (const qreal ratio : ratios) {
        const QPixmap normal = icon.pixmap(size, ratio, QIcon::Normal);
        out.addPixmap(normal, QIcon::Normal);
        for (const QIcon::Mode mode : {QIcon::Active, QIcon::Selected, QIcon::Disabled})
            out.addPixmap(widget->style()->generatedIconPixmap(mode, normal, &option), mode);
    }
    return out;
}

void setWidgetColour(QWidget* widget, const Colour& colour)
{
    widget->setProperty(kWindowColour, QVariant::fromValue(colour));
    ColourKeeper::ensure(widget);
    ColourKeeper::apply(widget);
}

Colour widgetColour(const QWidget* widget)
{
    // A given colour comes back as it was given, a role still a role. Otherwise the answer is the
    // RGB value shown at this moment, which won't follow a later change of scheme.
    const QVariant v = widget->property(kWindowColour);
    if (v.isValid())
        return v.value<Colour>();
    const QColor c = widget->palette().color(QPalette::Window);
    return Colour::rgb(c.red(), c.green(), c.blue());
}

void setFontColour(QWidget* widget, const Colour& colour)
{
    widget->setProperty(kFontColour, QVariant::fromValue(colour));
    // Does nothing if setWidgetColour already made a keeper: one serves both colours.
    ColourKeeper::ensure(widget);
    ColourKeeper::apply(widget);
}

Colour fontColour(const QWidget* widget)
{
    const QVariant v = widget->property(kFontColour);
    if (v.isValid())
        return v.value<Colour>();
    // Unlike widgetColour, falls back to a role and not to what the widget's palette holds.
    return colours::clWindowText;
}

bool hasOwnColour(const QWidget* widget)
{
    return widget->property(kWindowColour).isValid();
}

bool hasOwnFontColour(const QWidget* widget)
{
    return widget->property(kFontColour).isValid();
}

namespace {
// Lets the roles go back to what the widget inherits; the roles it was given
// in any other way stay.
void inheritRoles(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles)
{
    QPalette pal = widget->palette();
    QPalette::ResolveMask mask = pal.resolveMask();
    // The mask has one bit for each role in each group. Window is role 10, so its bit in the
    // Inactive group, number 2, is 2 * NColorRoles + 10. That lies beyond 31, hence the shift of a
    // ResolveMask and not of an int.
    for (QPalette::ColorRole role : roles)
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            mask &= ~(QPalette::ResolveMask(1) << (group * QPalette::NColorRoles + role));
    pal.setResolveMask(mask);
    // With their bits cleared, Qt fills these roles from the inherited palette, whatever colours
    // pal still holds for them.
    widget->setPalette(pal);
}
} // namespace

void clearWidgetColour(QWidget* widget)
{
    // A widget never given a colour here is left alone, so a palette set on it by other means
    // survives.
    if (!hasOwnColour(widget))
        return;
    // Must come before inheritRoles: its setPalette sends a PaletteChange, and the keeper, which
    // stays installed, would paint the old colour again if the property still held it.
    widget->setProperty(kWindowColour, QVariant());
    inheritRoles(widget, {QPalette::Window, QPalette::Base});
}

void clearFontColour(QWidget* widget)
{
    if (!hasOwnFontColour(widget))
        return;
    // Cleared first for the same reason as in clearWidgetColour.
    widget->setProperty(kFontColour, QVariant());
    inheritRoles(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText});
}

} // namespace platform

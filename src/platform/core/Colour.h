#pragma once
#include <QColor>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QString>

class QWidget;

namespace platform {

// A colour as the designs name it: a plain RGB value, or a system colour role
// that is looked up in the desktop's current palette every time it is used.
class Colour {
public:
    enum class Role {
        None,
        ActiveCaption,
        BtnFace,
        BtnHighlight,
        BtnShadow,
        BtnText,
        Highlight,
        HighlightText,
        MenuHighlight,
        GradientActiveCaption,
        GradientInactiveCaption,
        InactiveCaption,
        InactiveCaptionText,
        CaptionText,
        WindowFrame,
        InfoText,
        InfoBk,
        WindowText,
        Window,
        Menu,
        MenuText,
        MenuBar,
        GrayText,
        Background,
        AppWorkSpace,
        ActiveBorder,
        InactiveBorder,
        HotLight,
        ThreeDDkShadow,
        ThreeDLight,
        ScrollBar,
        Default,
    };

    constexpr Colour() = default;
    static constexpr Colour rgb(int r, int g, int b) { return Colour(Role::None, r, g, b); }
    static constexpr Colour system(Role role) { return Colour(role, 0, 0, 0); }
    // The RGB colour of a QColor (its alpha dropped), as a colour dialog hands it back.
    static Colour rgb(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }
    // "clActiveCaption", "clRed", "#rrggbb": the names the designs use.
    static Colour fromName(const QString& name);

    bool isSystem() const { return role_ != Role::None; }
    Role role() const { return role_; }
    // The bytes of an RGB colour (0 for a system colour, which has none of its own).
    int red() const { return r_; }
    int green() const { return g_; }
    int blue() const { return b_; }
    // The colour now: an RGB value as it is, a role resolved in the given palette.
    QColor resolve(const QPalette& palette) const;
    QColor resolve() const;
    QString name() const;

    // Equal by value: a role equals only the same role, never an RGB colour.
    friend bool operator==(const Colour& a, const Colour& b)
    {
        return a.role_ == b.role_ && (a.role_ != Role::None || (a.r_ == b.r_ && a.g_ == b.g_ && a.b_ == b.b_));
    }
    friend bool operator!=(const Colour& a, const Colour& b) { return !(a == b); }

private:
    constexpr Colour(Role role, int r, int g, int b) : role_(role), r_(r), g_(g), b_(b) {}
    Role role_ = Role::None;
    int r_ = 0, g_ = 0, b_ = 0;
};

namespace colours {
constexpr Colour clBlack = Colour::rgb(0, 0, 0);
constexpr Colour clMaroon = Colour::rgb(128, 0, 0);
constexpr Colour clGreen = Colour::rgb(0, 128, 0);
constexpr Colour clOlive = Colour::rgb(128, 128, 0);
constexpr Colour clNavy = Colour::rgb(0, 0, 128);
constexpr Colour clPurple = Colour::rgb(128, 0, 128);
constexpr Colour clTeal = Colour::rgb(0, 128, 128);
constexpr Colour clGray = Colour::rgb(128, 128, 128);
constexpr Colour clSilver = Colour::rgb(192, 192, 192);
constexpr Colour clRed = Colour::rgb(255, 0, 0);
constexpr Colour clLime = Colour::rgb(0, 255, 0);
constexpr Colour clYellow = Colour::rgb(255, 255, 0);
constexpr Colour clBlue = Colour::rgb(0, 0, 255);
constexpr Colour clFuchsia = Colour::rgb(255, 0, 255);
constexpr Colour clAqua = Colour::rgb(0, 255, 255);
constexpr Colour clWhite = Colour::rgb(255, 255, 255);
constexpr Colour clMoneyGreen = Colour::rgb(192, 220, 192);
constexpr Colour clSkyBlue = Colour::rgb(166, 202, 240);
constexpr Colour clCream = Colour::rgb(255, 251, 240);
constexpr Colour clMedGray = Colour::rgb(160, 160, 164);
constexpr Colour clScrollBar = Colour::system(Colour::Role::ScrollBar);
constexpr Colour clBackground = Colour::system(Colour::Role::Background);
constexpr Colour clInactiveCaption = Colour::system(Colour::Role::InactiveCaption);
constexpr Colour clMenu = Colour::system(Colour::Role::Menu);
constexpr Colour clWindow = Colour::system(Colour::Role::Window);
constexpr Colour clMenuText = Colour::system(Colour::Role::MenuText);
constexpr Colour clCaptionText = Colour::system(Colour::Role::CaptionText);
constexpr Colour clActiveBorder = Colour::system(Colour::Role::ActiveBorder);
constexpr Colour clInactiveBorder = Colour::system(Colour::Role::InactiveBorder);
constexpr Colour clAppWorkSpace = Colour::system(Colour::Role::AppWorkSpace);
constexpr Colour clBtnShadow = Colour::system(Colour::Role::BtnShadow);
constexpr Colour clGrayText = Colour::system(Colour::Role::GrayText);
constexpr Colour clInactiveCaptionText = Colour::system(Colour::Role::InactiveCaptionText);
constexpr Colour cl3DDkShadow = Colour::system(Colour::Role::ThreeDDkShadow);
constexpr Colour cl3DLight = Colour::system(Colour::Role::ThreeDLight);
constexpr Colour clInfoBk = Colour::system(Colour::Role::InfoBk);
constexpr Colour clHotLight = Colour::system(Colour::Role::HotLight);
constexpr Colour clGradientInactiveCaption = Colour::system(Colour::Role::GradientInactiveCaption);
constexpr Colour clMenuBar = Colour::system(Colour::Role::MenuBar);
constexpr Colour clActiveCaption = Colour::system(Colour::Role::ActiveCaption);
constexpr Colour clBtnFace = Colour::system(Colour::Role::BtnFace);
constexpr Colour clBtnHighlight = Colour::system(Colour::Role::BtnHighlight);
constexpr Colour clBtnText = Colour::system(Colour::Role::BtnText);
constexpr Colour clHighlight = Colour::system(Colour::Role::Highlight);
constexpr Colour clHighlightText = Colour::system(Colour::Role::HighlightText);
constexpr Colour clMenuHighlight = Colour::system(Colour::Role::MenuHighlight);
constexpr Colour clGradientActiveCaption = Colour::system(Colour::Role::GradientActiveCaption);
constexpr Colour clWindowFrame = Colour::system(Colour::Role::WindowFrame);
constexpr Colour clInfoText = Colour::system(Colour::Role::InfoText);
constexpr Colour clWindowText = Colour::system(Colour::Role::WindowText);
constexpr Colour clDefault = Colour::system(Colour::Role::Default);
} // namespace colours

// The lists a colour box offers, each in its usual order: the sixteen standard
// colours, the four extended ones, and the desktop's system colours.
const QList<Colour>& standardColours();
const QList<Colour>& extendedColours();
const QList<Colour>& systemColours();

// The scheme the designed windows keep whatever the desktop's is: the light
// one the designs chose their colours against (the style's own light
// palette). A designed text in the window's text colour on a button face,
// say, or in blue on an edit's white, keeps the contrast its design gave it.
const QPalette& designScheme();
// Gives a designed window that scheme, and its designed menus when it is
// first shown. The dialogs and boxes it opens, windows of their own, keep
// the desktop's scheme, as Qt's own windows do.
void keepDesignScheme(QWidget* window);
// The scheme a widget's system colours are looked up in: the designs' in a
// designed window, the desktop's elsewhere.
QPalette schemeOf(const QWidget* widget);

// An icon whose disabled and selected looks are worked out in the widget's
// scheme, at the size it is drawn: Qt works them out in the desktop's, which
// a designed window does not follow.
QIcon iconInScheme(const QIcon& icon, const QWidget* widget, const QSize& size);

// Paints a window (or any widget) in a colour. A system colour is looked up
// again whenever the widget's scheme changes, so the widget follows it: a
// designed window keeps its own, any other widget follows the desktop's.
void setWidgetColour(QWidget* widget, const Colour& colour);
Colour widgetColour(const QWidget* widget);
// A control's own font colour, kept the same way.
void setFontColour(QWidget* widget, const Colour& colour);
Colour fontColour(const QWidget* widget);

// Whether a widget was given a colour, or a font colour, of its own; without
// one it shows its parent's (or, for a font, the window text colour).
bool hasOwnColour(const QWidget* widget);
bool hasOwnFontColour(const QWidget* widget);
// Takes a colour given by setWidgetColour or setFontColour back: the widget
// shows the colours it would have without it. Whether it fills its background
// is left as it is.
void clearWidgetColour(QWidget* widget);
void clearFontColour(QWidget* widget);

} // namespace platform

#include <QMetaType>
Q_DECLARE_METATYPE(platform::Colour)

#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QObject;

namespace testsupport {

// What a component's Qt properties and dynamic properties hold, less those
// that follow from any change of its text by themselves (the caret, the undo
// history, whether it was edited), the window's activation and the focus, and
// those of no comparison of their own (icons, pixmaps).
QVariantMap qtState(QObject* component);
// The names whose values differ between two states.
QStringList differences(const QVariantMap& a, const QVariantMap& b);

// With TUTOR_TEST_PROPERTY_PANEL set, a test program runs with the property
// panel open from its start, following the windows the test shows; each
// window, when first shown, has every property of every component changed
// through the panel's table and then its design given back with one reset,
// which must leave each component exactly as it was (the program stops
// otherwise). A window the test works before it shows it is left alone.
// Called by TUTOR_TEST_MAIN once the windows are made.
void openPanelWhenAsked();

} // namespace testsupport

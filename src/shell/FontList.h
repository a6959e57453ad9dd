#pragma once

// Which faces the program's fonts are looked for among. Qt reads fontconfig's
// whole list of installed faces before it draws its first text, and every
// face it loads, and every face the designs name that is missing (they all
// are: the stand-in faces draw them), is then searched for through all of
// them; on a desktop with some 450 faces that was a third of the work up to
// the main window's first frame. The windows are made, and the first frame
// drawn, in the stand-in faces alone.
namespace shell {

// Until the windows are made and the loop runs, fontconfig lists only the
// stand-in faces, under the system's own configuration (its rules for
// hinting, smoothing and substitution). Called before Qt first asks for a
// face; where a stand-in face is not installed, the whole list is read as
// usual. The configuration is read on a thread of its own when
// startListingStandInFaces() was called first, and waited for here.
void listStandInFacesOnly();
// Starts reading the stand-ins' configuration beside the application
// object's making, which connects to the display meanwhile.
void startListingStandInFaces();

// From then on, the system's whole list, read anew and given to Qt, as any
// other program sees it: the font dialog lists every installed face, and a
// face a picture or the learner names is drawn in. Does nothing once done.
void listEveryFace();

// Whether the fonts are looked for among the stand-in faces alone.
bool listsStandInFacesOnly();

} // namespace shell

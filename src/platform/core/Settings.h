#pragma once

// The program's settings: the codes that unlock a step of an exercise or an
// example. They are shown on screen on purpose; each is used both for its
// comparison and for every label that shows it. Texts are UTF-8.
namespace settings {

// The edit chain of the edit-and-button exercise (four digits).
inline constexpr char kEditChainCode[] = "4827";
// The memo exercise (four digits).
inline constexpr char kMemoCode[] = "6193";
// The locked note of the beginner examples (ten digits).
inline constexpr char kNoteCode[] = "0598317246";
// The file attributes example (three digits).
inline constexpr char kAttributeCode[] = "514";
// The author's contact number shown by the font exercise (ten digits).
inline constexpr char kContactNumber[] = "0933415826";

} // namespace settings

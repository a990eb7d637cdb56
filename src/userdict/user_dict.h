// User dictionaries: words a program or a person adds at run time, kept in
// memory only. Each user dictionary is registered like a loaded one, under
// its name (and, when asked for, a twin of reversed words under
// "<name>_rev" for reverse longest match), so a handle lists it with
// Dict_Get_Handle and every segmentation mode sees its words; nothing is
// written to disk.
//
// Words are staged (Stage_Word) and become visible with Commit, which builds
// the whole dictionary anew in memory and puts it in the registry slot of
// the old one: a failed build leaves the old one in place. A word's entry:
//   frequency  as given; none: the default dictionary's (when it has the
//              word), else kDefaultUserFrequency; 0 deletes the word, its
//              edge scores as impossible and hides the default's edge.
//   tag        an engine code: scored and reported as that code; another
//              text: a user tag (user_tags.h); none: the default
//              dictionary's tags when it has the word, else "n".
// Thread safety: every call but Apply_User_Tags runs under the dictionary
// lock; like loading, none may overlap a segmentation.
#ifndef KAVU_USERDICT_USER_DICT_H_
#define KAVU_USERDICT_USER_DICT_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kavu {

inline constexpr int32_t kDefaultUserFrequency = 1000;
inline constexpr size_t kMaxUserWordBytes = 255;
// Options of Create_User_Dict: keep the reversed twin; make a main
// dictionary, the whole vocabulary of tagged segmentation with a handle that
// lists it (the default dictionary is left out), whose words given without a
// frequency or tag take kDefaultUserFrequency and "n". The main option is
// read when the dictionary is made.
inline constexpr int32_t kUserDictReversed = 1;
inline constexpr int32_t kUserDictMain = 2;
inline constexpr char kReversedSuffix[] = "_rev";

// Registers the empty user dictionary `name`; its registry index (the
// existing one when it is a user dictionary already, which then gets its
// reversed twin when `options` asks for it and it has none), or -1 when
// another dictionary has the name or the registry is full.
int32_t Create_User_Dict(const std::string& name, int32_t options);

// Stages `word` (engine text, 1..255 bytes, no NUL) with `frequency` (-1:
// none) and `tag` (UTF-8, empty: none). False when there is no such user
// dictionary or the word is out of bounds.
bool Stage_User_Word(const std::string& name, std::string_view word, int32_t frequency,
                     std::string_view tag);

// From the next commit on, words of `name` given without a frequency or a
// tag take them from the published word of the user dictionary `base`
// instead of the default dictionary (empty `base`: the default dictionary
// again). False, nothing changed, when either is no user dictionary.
bool Set_User_Dict_Base(const std::string& name, const std::string& base);

// Builds and publishes the staged words. False, the published words left as
// they were, when there is no such dictionary or memory runs out.
bool Commit_User_Dict(const std::string& name);

// Forgets the staged words that are not published yet.
void Discard_Staged_Words(const std::string& name);

// Unregisters and forgets the user dictionary. False when there is none or
// a handle still lists it (then nothing changes).
bool Free_User_Dict(const std::string& name);

// Number of published words (deleted ones included), or -1 when there is
// no such user dictionary.
int32_t User_Dict_Size(const std::string& name);

// The frequency `word` (engine text) was published with: as given, or the
// one chosen for it (see above); -1 when it is not a published word.
int32_t User_Word_Frequency(const std::string& name, std::string_view word);

// Calls visit(word, frequency, code) for each published word of `name`
// (engine text) with the frequency it was published with and the code of
// the tag it was given (an engine code, a user tag code, or -1 for none).
// False when there is no such user dictionary.
bool For_Each_User_Word(const std::string& name,
                        const std::function<void(std::string_view word, int32_t frequency,
                                                 int32_t code)>& visit);

// For the words end_pos[0 .. count) of `text` segmented with `handle`: a
// word of one of the handle's user dictionaries with a user tag gets that
// tag's code in pos. Returns how many codes changed.
int32_t Apply_User_Tags(int32_t handle, const char* text, const int32_t* end_pos, int16_t* pos,
                        int32_t count);

}  // namespace kavu

#endif  // KAVU_USERDICT_USER_DICT_H_

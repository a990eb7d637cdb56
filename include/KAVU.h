/*
 * KAVU: Chinese word segmentation, part-of-speech tagging and dictionaries.
 *
 * The one public header of libKAVU.so: every exported function and data table,
 * usable from C (C99 or later) and C++. Text is zero-terminated GBK; every
 * position is a byte offset into the caller's text. The caller owns every
 * output array and buffer. Failures are reported by the result and described
 * by a line in KAVU_information.log beside the library; no call throws.
 *
 * Thread safety: segmentation (XQ_Word_Sect and friends) and look-ups may run
 * on several threads at once; loading, unloading, initialisation and the
 * dynamic dictionaries, rule sets and Set_ calls must not overlap with them.
 */
#ifndef KAVU_H_
#define KAVU_H_

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#define KAVU_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Initialisation and registry ---------------------------------------- */

/* Opens the dictionary database at dbPath and makes a registry of dictCapacity
 * dictionaries and handleCapacity handles. True when (already) initialised.
 * dictCapacity is at most 32768 and handleCapacity at most 1048576: larger
 * ones make the call fail at once, with a line in the log. */
KAVU_EXPORT bool Dict_Init(const char* dbPath, int32_t dictCapacity, int32_t handleCapacity,
                           int32_t reserved1, int32_t reserved2);
/* As Dict_Init (dbPath may be NULL), plus the worker pool of 8 contexts for mode 3. */
KAVU_EXPORT bool Dict_Init_New(const char* dbPath, int32_t dictCapacity, int32_t handleCapacity,
                               int32_t reserved1, int32_t reserved2);
/* Raises the number of concurrent mode-3 segmentations to threads. Always true. */
KAVU_EXPORT bool Reset_Threadnum(int32_t threads);
/* Chooses how Dict_Load_New finds dictionaries. */
KAVU_EXPORT void Set_Load_Mode(int32_t mode);
/* Closes the thread-limit semaphore; dictionaries, handles and the registry
 * stay. Nonzero when a semaphore was closed, 0 when there was none. */
KAVU_EXPORT int32_t Free_All_Space(void);

/* ---- Handles ------------------------------------------------------------- */

/* Handle for the dictionaries named (names, paths or comma-joined lists), the
 * list ended by "". -1 on failure. */
KAVU_EXPORT int32_t Dict_Get_Handle(const char* name, ...);
/* Deletes a handle (its dictionaries stay loaded). */
KAVU_EXPORT bool Dict_Delete_Handle(int32_t handle);
/* Writes up to max live handle numbers; returns how many are live. */
KAVU_EXPORT int32_t Get_All_Handle(int32_t* handles, int32_t max);
/* Writes the short names of the handle's first max dictionaries into names,
 * each in an entry of 260 bytes, zero-terminated (empty when longer than 259
 * bytes): names must hold max * 260 bytes. Returns the number of
 * dictionaries in the handle, which may exceed max; 0 for no live handle. */
KAVU_EXPORT int32_t Get_Handle_Dict(int32_t handle, char* names, int32_t max);
/* Writes a report of every handle to the log. */
KAVU_EXPORT void Handle_Output_Info(void);
/* Registry index of a loaded dictionary, or -1. */
KAVU_EXPORT int32_t Get_Dict_Index(const char* name);
/* Copies the name of dictionary index into buffer (size bytes). */
KAVU_EXPORT bool Get_Dict_Name(int32_t index, char* buffer, int32_t size);

/* ---- Loading ------------------------------------------------------------- */

/* Loads dictionaries from the database service, the list ended by ""; handle or -1. */
KAVU_EXPORT int32_t Dict_Load(const char* name, ...);
/* Loads dictionaries from index or pattern files, the list ended by ""; handle or -1. */
KAVU_EXPORT int32_t Dict_Load_New(const char* name, ...);
/* Loads one dictionary and makes it the default handle. */
KAVU_EXPORT bool XQ_LoadDict(const char* name);
/* Unloads every dictionary of the handle; true when all could be unloaded. */
KAVU_EXPORT bool Dict_Unload_New(int32_t handle);
/* Creates an empty table in the database service. */
KAVU_EXPORT bool Dict_Create_New(const char* name, int32_t option);
/* Imports a text file into the database service: -2 when the table exists,
 * else the service's import result. */
KAVU_EXPORT int32_t Dict_Import(const char* path);
/* Loads the two temporary dictionaries from text files. */
KAVU_EXPORT bool Temp_Dict_LoadByFile(const char* file1, const char* file2);
/* Looks key up in temporary dictionary dictName; writes its file names into result. */
KAVU_EXPORT bool GetFileNamesByNode(const char* dictName, const char* key, char* result);

/* ---- Search and index building -------------------------------------------- */

/* True when a dictionary with this name or short name is registered. */
KAVU_EXPORT bool Dict_Search(const char* name);
/* Writes the word's information into info (size bytes): 1 found, 0 not found,
 * -2 when the handle lists more than one dictionary. */
KAVU_EXPORT int32_t Dict_Search_Get_Info(const char* word, int32_t handle, char* info, int32_t size);
/* Address of the word's item information inside the dictionary, or NULL. */
KAVU_EXPORT const void* Dict_Search_Word_Get_Pointer(const char* word, int32_t handle);
/* True when the word is an entry of the handle's dictionaries. */
KAVU_EXPORT bool Dict_Search_Word(const char* word, int32_t handle);
/* Byte length of the longest word of the handle that begins text (pattern
 * dictionaries: 1), 0 if none; *info receives that word's information. */
KAVU_EXPORT int32_t Dict_Search_Max_Word(const char* text, int32_t handle, void** info);
/* Probe statistics of the handle's dictionary tables. */
KAVU_EXPORT int32_t Dict_Get_Hash_Times(int32_t handle);
/* Builds the index files of dictionary name in the given mode; true when all were written. */
KAVU_EXPORT bool createIndex(const char* name, int32_t mode);

/* ---- Segmentation ---------------------------------------------------------- */

/* Maximum sentence size in bytes for tagged segmentation (initially 2048; only ever raised). */
KAVU_EXPORT extern int32_t sen_max_size;

/* Segments text (len bytes, -1 for the whole string) with the handle's
 * dictionaries (-1: none) in mode 0..3; EndPos and POS (len entries each)
 * receive word end offsets and tag codes, then 0 / -1 when there is room. */
KAVU_EXPORT bool XQ_Word_Sect(const char* text, int32_t* EndPos, int32_t len, int32_t handle,
                              int32_t mode, int16_t* POS, int32_t senMaxSize, bool reserved,
                              bool punctBreaks, bool searchDict);
/* Lists every dictionary word of text (overlaps included) as StartPos/EndPos
 * pairs; returns the number listed. */
KAVU_EXPORT int32_t XQ_ALL_Sect(const char* text, int32_t* StartPos, int32_t* EndPos, int32_t len,
                                int32_t handle, int32_t senMaxSize);
/* Segments text into out (outSize bytes), each word followed by the low byte of separator. */
KAVU_EXPORT bool XQ_WordSect(const char* text, int32_t ignored, char* out, int32_t outSize,
                             int32_t separator);
/* Always true. */
KAVU_EXPORT bool XQ_Word_Sect_Init(void);
/* Stores the segmentation mode flag. */
KAVU_EXPORT void Set_Seg_Mode(bool mode);

/* ---- Part-of-speech tag set ------------------------------------------------ */

/* Row 0: the 47 tag codes (index = part-of-speech code); row 1: their Chinese
 * names; each row ended by NULL. */
KAVU_EXPORT extern const char* const FST_POS[2][48];
/* The 47 codes of FST_POS row 0 followed by 17 phrase-level tags; no end mark. */
KAVU_EXPORT extern const char* const SPEECH_POS[64];
/* Tag code text of code 0..46, otherwise the text "未知词性" (GBK). */
KAVU_EXPORT const char* Get_POS(int32_t code);

/* ---- Timing statistics ----------------------------------------------------- */

/* Writes the timing statistics to the log and clears them. */
KAVU_EXPORT void Show_Time(void);
/* Stores the show-time value. */
KAVU_EXPORT void Set_Show_Time(int32_t value);
/* Stores the show-progress flag. */
KAVU_EXPORT void Set_ShowProgress(bool show);

/* ---- Text classification --------------------------------------------------- */

/* Cuts text (len bytes) into characters: ends[i] the end offset and classes[i]
 * the class of character i; *count (if count is not NULL) their number. Always true. */
KAVU_EXPORT bool Code_Determine(const char* text, int32_t* ends, char* classes, int32_t len,
                                int32_t* count, bool detailed, bool punctBreaks);
/* p[0] is below 0x80. */
KAVU_EXPORT bool ASCII_Determine(const char* p);
/* p[0] and p[1] are both in A1-FE. */
KAVU_EXPORT bool GB2312_Determine(const char* p);
/* p[0] in 81-FE and p[1] in 40-FE. */
KAVU_EXPORT bool GBK_Determine(const char* p);
/* p[0] is below 0x80, or p starts a GB18030 code: lead 81-FE with a trail
 * 40-FE other than 7F, or the four bytes 81-FE 30-39 81-FE 30-39. */
KAVU_EXPORT bool GB18030_Determine(const char* p);
/* s is a paragraph separator. */
KAVU_EXPORT bool IsParagraphSep(const char* s);
/* s is a sentence separator of the given type (all: any type). */
KAVU_EXPORT bool IsSentenceSep(const char* s, int32_t type, bool all);
/* s is a punctuation mark of the given type. */
KAVU_EXPORT bool IsPunctuation(const char* s, int32_t type);
/* n (0: strlen(s)) is 1 and s[0] is an ASCII letter, or 2 and s starts a
 * full-width letter. */
KAVU_EXPORT bool IsEnglishLetter(const char* s, int32_t n);
/* s is one capital English letter (ASCII or full-width), as a whole string. */
KAVU_EXPORT bool IsEnglishCapitalLetter(const char* s);
/* As IsEnglishLetter, for a digit (ASCII or full-width). */
KAVU_EXPORT bool IsNumber(const char* s, int32_t n);
/* Always false: there is no stop dictionary. */
KAVU_EXPORT bool IsWordInStopDict(const char* word);
/* text holds an English letter. */
KAVU_EXPORT bool HasEnglishLetter(const char* text);
/* The first English letter of text is a capital. */
KAVU_EXPORT bool HasEnglishCapitalWord(const char* text);
/* text has an English letter, and from the first one on every letter up to
 * the first character that is not a letter is a capital. */
KAVU_EXPORT bool AllEnglishCapitalWord(const char* text);
/* Copies the string in (with its zero) to out, with the small English letters
 * among the first len bytes turned into capitals. out holds strlen(in) + 1 bytes. */
KAVU_EXPORT void ConvertEnglishCapitalWord(const char* in, char* out, int32_t len);

/* ---- Dynamic dictionaries -------------------------------------------------- */

/* An item's info handle: the address of its info string object, whose first
 * field points to the zero-terminated info text (read it as *handle). Valid
 * until the dictionary is cleared. */
typedef const char* const* Dyn_Info_Handle;

/* One word of a searched sequence (input). */
typedef struct Dyn_Word_Record {
  char word[104]; /* zero-terminated */
  int32_t flag;   /* 0: must match exactly; otherwise a replace/insert position */
  int32_t unused; /* not read */
} Dyn_Word_Record;

/* One match of a sequence search (output). */
typedef struct Dyn_Match_Record {
  char text[104];       /* the matched key's units joined, cut to 103 bytes */
  Dyn_Info_Handle info; /* the matched item */
} Dyn_Match_Record;

/* Creates the word-sequence (4) or both phrase (5) dictionaries: 1, -1 already ready, -2 other mode. */
KAVU_EXPORT int32_t Dyn_Dict_New(int32_t mode);
/* Loads a dictionary from a text file (mode 4, 5 or 6): 1, 0 failure, -1 other mode or ready. */
KAVU_EXPORT int32_t Dyn_Dict_Load(const char* fileName, int32_t mode);
/* Saves the word-sequence dictionary: 1 written, 0 file cannot be created. */
KAVU_EXPORT int32_t Dyn_Dict_Save(const char* fileName);
/* Empties the word-sequence dictionary: its slot count, or 0 when it does not exist. */
KAVU_EXPORT int32_t Dyn_Dict_Clear(void);
/* Adds key ("&+&"-joined words, rewritten in place): 1, 0 not added, -1 present, -2 not ready. */
KAVU_EXPORT int32_t Dyn_Dict_Add_Item(char* key, int32_t frequency);
/* Finds key in the word-sequence dictionary; *place gets the address holding its handle. */
KAVU_EXPORT bool Dyn_Dict_Search_Item(char* key, Dyn_Info_Handle** place, int32_t* frequency);
/* Sets the info text of the handle held at place to the frequency. */
KAVU_EXPORT void Dyn_Dict_Change_Fre(Dyn_Info_Handle* place, int32_t frequency);
/* End offsets and frequencies of the stored keys that start at offset start of
 * text: their count, 0 at the end of text, -1 when capacity is too small. */
KAVU_EXPORT int32_t Dyn_Dict_Search_Ends(char* text, int32_t start, int32_t* ends,
                                         int32_t* frequencies, int32_t capacity);
/* Adds a word sequence to the forward (or reverse) phrase dictionary:
 * 1, 0 not added, -1 present (*handle: the existing item), -2 not ready. */
KAVU_EXPORT int32_t Dyn_Dict_Add_Item2(const char* const* words, int32_t count,
                                       Dyn_Info_Handle* handle, bool reverse);
/* Finds a word sequence in the forward (or reverse) phrase dictionary. */
KAVU_EXPORT bool Dyn_Dict_Search_Item2(const char* const* words, int32_t count,
                                       Dyn_Info_Handle* handle, bool reverse);
/* Adds key with info text to the forward phrase dictionary: 1, 0 not added, -1 present. */
KAVU_EXPORT int32_t Dyn_Dict_Add_Item3(char* key, const char* info);
/* Finds key in the forward phrase dictionary; *place gets the address holding its handle. */
KAVU_EXPORT bool Dyn_Dict_Search_Item3(char* key, Dyn_Info_Handle** place);
/* Sequences that extend the records (direction 1: backwards); number of matches written. */
KAVU_EXPORT int32_t Dyn_Dict_Fix_Search_Item(const Dyn_Word_Record* records, int32_t count,
                                             int32_t direction, Dyn_Match_Record* out,
                                             int32_t capacity, int32_t limit);
/* Sequences that match the records with flagged words replaced; number written. */
KAVU_EXPORT int32_t Dyn_Dict_Replace_Search_Item(const Dyn_Word_Record* records, int32_t count,
                                                 Dyn_Match_Record* out, int32_t capacity);
/* Sequences that match the records with words inserted at flagged places; number written. */
KAVU_EXPORT int32_t Dyn_Dict_Insert_Search_Item(const Dyn_Word_Record* records, int32_t count,
                                                Dyn_Match_Record* out, int32_t capacity,
                                                int32_t tail);
/* Does nothing. */
KAVU_EXPORT void Dyn_Dict_showContent(void);

/* ---- English and numbers --------------------------------------------------- */

/* Joins letter runs of a segmentation into single words tagged "n": EndPos
 * (and POS, when not NULL) are rewritten; charEnds are the character ends. */
KAVU_EXPORT bool English_String_Recognize(const char* text, int32_t* EndPos, const int32_t* charEnds,
                                          int16_t* ignored, int32_t len, int16_t* POS);
/* As English_String_Recognize, for digit runs tagged "m". */
KAVU_EXPORT bool Number_String_Recognize(const char* text, int32_t* EndPos, const int32_t* charEnds,
                                         int16_t* ignored, int32_t len, int16_t* POS);
/* Keeps a private copy of s; false (and no copy) for "". */
KAVU_EXPORT bool Set_Buf(const char* s);
/* Segments English text with stemming: EndPos gets word ends, Info[k] the
 * information text of word k (or ""). */
KAVU_EXPORT bool XQ_EN_Sect(const char* text, int32_t* EndPos, char** Info, int32_t len,
                            int32_t handle);

/* ---- Rule sets ------------------------------------------------------------- */

/* Reads the rule table name from the database service. */
KAVU_EXPORT bool Load_RuleSet(const char* name);
/* True when a loaded rule has exactly the pieces of text, cut at separator. */
KAVU_EXPORT bool Match_Rule(const char* text, const char* separator);
/* Writes text converted by the loaded rules into result (nothing with no rules
 * loaded). result must hold 5 * strlen(text) + 1 bytes: the converted text
 * never grows past 5 times the input; conversion stops before the rule that
 * would pass that bound, leaving the text as the earlier rules made it. */
KAVU_EXPORT void Match_Rule_Convert(const char* text, char* result);
/* Always true. */
KAVU_EXPORT bool Unload_RuleSet(const char* name);

/* ---- Information extraction ------------------------------------------------ */

/* The 30 author field type names; a field type is an index. */
KAVU_EXPORT extern const char* const AUTHOR_INFO_TYPE_KAVU[30];
/* The 24 organisation suffixes. */
KAVU_EXPORT extern const char* const ORG_INFO_TYPE_KAVU[24];

/* Extracts typed author and affiliation fields of text into fields (n buffers
 * of 1024 bytes), types and scores; returns the number of fields. */
KAVU_EXPORT int32_t Author_Info_Extract_All(const char* text, int32_t n, char** fields,
                                            uint16_t* types, uint16_t* scores, uint16_t* status);
/* Always 0. */
KAVU_EXPORT int32_t Author_Info_Extract(const char* text, int32_t n, void* ignored1, void* ignored2,
                                        void* ignored3, int32_t* count);
/* Name of field type index (0..28), or NULL. */
KAVU_EXPORT const char* Get_Author_Type_Name(int32_t index);
/* Field type index of name, or -1. */
KAVU_EXPORT int32_t Get_Author_Type_Index(const char* name);
/* Extracts résumé fields of text into fields, types and scores; extra is passed on. */
KAVU_EXPORT int32_t Resume_Info_Extract_All(const char* text, int32_t n, char** fields,
                                            uint16_t* types, uint16_t* scores, void* extra);
/* Always 0. */
KAVU_EXPORT int32_t Resume_Info_Extract(const char* text, int32_t n, void* ignored1, void* ignored2,
                                        void* ignored3, int32_t* count);

/* ---- Extensions ---------------------------------------------------------- */

/* User dictionaries: words added at run time, kept in memory only (nothing is
 * written beside the library or anywhere else). A user dictionary is
 * registered under its name like a loaded dictionary, so Dict_Get_Handle(name,
 * "") lists it and every segmentation mode sees its words; tagged modes take
 * its words before those of the default dictionary.
 *
 * Words and tags of this family are UTF-8: files and texts in jieba's
 * user-dictionary format, one "word [freq] [tag]" per line (the word may hold
 * blanks: the frequency is a last field of ASCII digits, the tag a last field
 * of lower-case letters, or of any letters after a frequency), and the words
 * and tags of the word calls; words are at most 255 bytes in GB18030. The texts
 * to segment (KAVU_User_Sect_Text, KAVU_User_Apply_Tags) are GBK, as everywhere.
 *   freq  none: the default dictionary's frequency of the word, else 1000;
 *         0 deletes the word (it also hides the default dictionary's word).
 *   tag   one of FST_POS[0]: that code; any other text: a user tag with a code
 *         of its own (KAVU_USER_TAG_FIRST and up, KAVU_User_Tag_Name gives the
 *         text back) that the lattice scores as "nz" and KAVU_User_Apply_Tags
 *         puts into the POS output; none: the default dictionary's tags of the
 *         word, else "n".
 * Changes of KAVU_User_Dict_Add_Word / _Delete_Word are staged and take effect
 * with KAVU_User_Dict_Commit (the loads commit by themselves); a commit builds
 * the dictionary anew and replaces the old one only when it succeeded. These
 * calls take the dictionary lock and, like loading, must not overlap with
 * segmentation. Failures write a line to the log. */
#define KAVU_USER_TAG_FIRST 1024
/* Option of KAVU_User_Dict_Create: also keep "<name>_rev", the same words with
 * their characters reversed, for reverse longest match (XQ_Word_Sect mode 2). */
#define KAVU_USER_REVERSED 1
/* Option of KAVU_User_Dict_Create, read when the dictionary is made: a main
 * dictionary, which replaces the default dictionary. Tagged segmentation with
 * a handle that lists it looks words up in the handle's dictionaries only
 * (single characters and the recognisers still cover the rest); its words
 * given without a frequency or tag take 1000 and "n", and its frequencies
 * count relative to their sum: the lattice gets each multiplied by the
 * default dictionary's sum over it (at least 1), the scale the tag model was
 * made on. KAVU_User_Dict_Frequency and KAVU_Dict_Word_List give them as
 * loaded. */
#define KAVU_USER_MAIN 2

/* Receives each line a load skips: its number (from 1; 0 for the file as a
 * whole) and a short English description. */
typedef void (*KAVU_User_Report)(void* context, int32_t line, const char* message);

/* Registers the empty user dictionary name; its dictionary index (the same
 * one when it exists already; KAVU_USER_REVERSED then adds the twin to it), or
 * -1 when another dictionary has the name. */
KAVU_EXPORT int32_t KAVU_User_Dict_Create(const char* name, int32_t options);
/* Adds the lines of the UTF-8 file path, reporting (report may be NULL) and
 * skipping each line that cannot be taken, and commits. The number of words
 * taken, or -1 (nothing changed) when the file cannot be read or memory runs out. */
KAVU_EXPORT int32_t KAVU_User_Dict_Load_File(const char* name, const char* path,
                                             KAVU_User_Report report, void* context);
/* The same with the length bytes of text. */
KAVU_EXPORT int32_t KAVU_User_Dict_Load_Text(const char* name, const char* text, int32_t length,
                                             KAVU_User_Report report, void* context);
/* Stages word with frequency (-1: none) and tag (NULL or "": none). False when
 * there is no such user dictionary or the word is empty, longer than 255 bytes
 * in GB18030 or not UTF-8. */
KAVU_EXPORT bool KAVU_User_Dict_Add_Word(const char* name, const char* word, int32_t frequency,
                                         const char* tag);
/* Stages the deletion of word (as Add_Word with frequency 0). */
KAVU_EXPORT bool KAVU_User_Dict_Delete_Word(const char* name, const char* word);
/* From the next commit on, the words of name given without a frequency or tag
 * take them from the committed word of the user dictionary base (a main
 * dictionary, say) instead of the default dictionary, and their frequencies
 * are scaled as base's are; a word given neither that base has is left to
 * base. base NULL or "": the default dictionary again. False, nothing
 * changed, when either is no user dictionary or they are the same. */
KAVU_EXPORT bool KAVU_User_Dict_Set_Base(const char* name, const char* base);
/* Makes the staged changes take effect. False (the words as before) on failure. */
KAVU_EXPORT bool KAVU_User_Dict_Commit(const char* name);
/* Unregisters and forgets the user dictionary. False when a handle lists it. */
KAVU_EXPORT bool KAVU_User_Dict_Free(const char* name);
/* Number of committed words (deleted ones included), or -1 for no such dictionary. */
KAVU_EXPORT int32_t KAVU_User_Dict_Size(const char* name);
/* The frequency committed for word (as given, or as chosen when none was
 * given; 0 when deleted), or -1 when it is not a committed word of name. */
KAVU_EXPORT int32_t KAVU_User_Dict_Frequency(const char* name, const char* word);
/* The words of the registered dictionary name, one line "word TAB frequency
 * TAB code LF" each, the word in GBK (GB18030), in no particular order. A user
 * dictionary gives its committed words with their frequency and the code of
 * the tag they were given (-1: none; user tags as KAVU_USER_TAG_FIRST and up);
 * another dictionary its words with the frequency recovered from the scaled
 * values (that of tag 50, else their sum) and the tag code with the highest
 * value (-1: none). Writes the list into out when it fits in capacity bytes
 * (out may be NULL for capacity 0) and returns its size in bytes, or -1 when
 * no dictionary has the name. */
KAVU_EXPORT int64_t KAVU_Dict_Word_List(const char* name, char* out, int64_t capacity);
/* The UTF-8 text of user tag code, or NULL when no user tag has that code. */
KAVU_EXPORT const char* KAVU_User_Tag_Name(int32_t code);
/* Segments each line of text (length bytes, no zero byte; a line ends after
 * each LF) as KAVU_Word_Sect_Flags(line, ..., handle, mode, ..., 0, false, false,
 * false, flags) does, with KAVU_User_Apply_Tags in modes 1 and 3, for hosts that
 * make each distinct word once: words receives every distinct word once, each
 * followed by a zero byte, in first-seen order (*distinct of them, *wordsUsed
 * bytes; 2 * length bytes always suffice), and for the k-th word wordIds[k] its
 * number among them and pos[k] its tag (modes 0 and 2: -1; capacity entries
 * each, length always suffice). Returns the number of words, -1 on failure (see
 * the log), -2 when an array is too small. */
KAVU_EXPORT int32_t KAVU_User_Sect_Text(const char* text, int32_t length, int32_t handle, int32_t mode,
                                        uint32_t flags, char* words, int32_t wordsCapacity,
                                        int32_t* wordIds, int16_t* pos, int32_t capacity,
                                        int32_t* distinct, int32_t* wordsUsed);
/* createIndex writing its files at outBase plus their extension (".dic" and
 * ".ndx" for modes 7 and 11, ".ptd" / ".ptn" for 9 / 10, ".ndi" for the others)
 * instead of beside the library or the source; Dict_Load_New(outBase, "") loads
 * such a ".dic" / ".ndx" pair. False as createIndex, and for an empty outBase. */
KAVU_EXPORT bool KAVU_User_Create_Index(const char* name, int32_t mode, const char* outBase);
/* After a tagged segmentation of text with handle (count words in endPos, pos):
 * each word of one of the handle's user dictionaries that has a user tag gets
 * its code in pos. Returns the number of codes changed. */
KAVU_EXPORT int32_t KAVU_User_Apply_Tags(int32_t handle, const char* text, const int32_t* endPos,
                                         int16_t* pos, int32_t count);

/* Recognition beyond the dictionaries in tagged segmentation (modes 1 and 3).
 * With a flag on, the words its recogniser finds enter the word lattice
 * beside the dictionary words and the search chooses among all of them; the
 * output always gives offsets into the caller's own bytes. With numbers or
 * Latin on, letters and digits stay inside sentences (as with
 * Set_Seg_Mode(true)) and dictionary words are looked up in both widths
 * (ASCII and full-width digits, letters and punctuation alike). */
#define KAVU_RECOGNIZE_UNKNOWN 0x1u /* unknown-word model (person names, words not in the dictionary) */
#define KAVU_RECOGNIZE_NUMBERS 0x2u /* numbers, dates, times, percentages, quantities in any width */
#define KAVU_RECOGNIZE_LATIN 0x4u   /* Latin and mixed tokens, URLs, e-mail addresses */
#define KAVU_RECOGNIZE_ALL 0x7u
/* Sets the process-wide recognition flags of tagged modes 1 and 3 (default
 * 0: the engine's exact behaviour) and returns the previous ones. Other bits
 * are ignored. Safe to call before segmenting from many threads; a call in
 * progress keeps the flags it started with. The unknown-word model is the
 * file sys_char_model.bin beside libKAVU.so (built with the default
 * dictionaries); without a usable one, that flag does nothing and the log
 * says why once. */
KAVU_EXPORT uint32_t KAVU_Set_Recognition(uint32_t flags);
/* The process-wide recognition flags. */
KAVU_EXPORT uint32_t KAVU_Get_Recognition(void);
/* As XQ_Word_Sect, with the recognition flags `flags` for this call only
 * (concurrent callers may use different flags). */
KAVU_EXPORT bool KAVU_Word_Sect_Flags(const char* text, int32_t* EndPos, int32_t len, int32_t handle,
                                      int32_t mode, int16_t* POS, int32_t senMaxSize, bool reserved,
                                      bool punctBreaks, bool searchDict, uint32_t flags);

/* Training of the unknown-word model (the file sys_char_model.bin) from
 * segmented, tagged sentences, as `kavu build-dicts` does from a corpus.
 * Deterministic: the same sentences in the same order give the same file.
 * A trainer serves one thread at a time. */
typedef struct KAVU_Char_Trainer KAVU_Char_Trainer;
/* A trainer without sentences; NULL, with a log line, when it cannot be made. */
KAVU_EXPORT KAVU_Char_Trainer* KAVU_Char_Trainer_New(void);
/* Adds one sentence of `count` words: word i is words[i], lengths[i] bytes
 * of GBK (not empty), with the tag code tags[i] (0 to 46, the codes of
 * FST_POS; another value counts the word for the cuts only). false, with a
 * log line, when an argument is bad; then nothing is added. */
KAVU_EXPORT bool KAVU_Char_Trainer_Add(KAVU_Char_Trainer* trainer, const char* const* words,
                                       const int32_t* lengths, const int32_t* tags, int32_t count);
/* Adds a word of another lexicon, `length` bytes of GBK: the model learns
 * from the sentences how far such words are words of theirs, and reads them
 * in new text as it reads the dictionaries' words. Words of 2 to 4
 * two-byte characters count; false (without a log line: a lexicon has
 * many other words) for a bad argument or another word. */
KAVU_EXPORT bool KAVU_Char_Trainer_Add_Lexicon(KAVU_Char_Trainer* trainer, const char* word, int32_t length);
/* The sentences and characters added so far (either pointer may be NULL). */
KAVU_EXPORT void KAVU_Char_Trainer_Counts(const KAVU_Char_Trainer* trainer, int64_t* sentences,
                                          int64_t* characters);
/* Trains on the sentences added and writes the model file to `path`
 * (replaced); *bytes (NULL for none) gets its size. false, with a log line
 * saying why, when no sentence was added or the file cannot be written. */
KAVU_EXPORT bool KAVU_Char_Trainer_Write(KAVU_Char_Trainer* trainer, const char* path, int64_t* bytes);
/* Frees a trainer (NULL is ignored). */
KAVU_EXPORT void KAVU_Char_Trainer_Free(KAVU_Char_Trainer* trainer);

#ifdef __cplusplus
}  /* extern "C" */
#endif

/* Record layouts are part of the interface. */
#if defined(__cplusplus)
#define KAVU_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define KAVU_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif
#ifdef KAVU_STATIC_ASSERT
KAVU_STATIC_ASSERT(sizeof(bool) == 1, "bool is one byte");
KAVU_STATIC_ASSERT(offsetof(Dyn_Word_Record, flag) == 104, "Dyn_Word_Record.flag at 104");
KAVU_STATIC_ASSERT(sizeof(Dyn_Word_Record) == 112, "Dyn_Word_Record is 112 bytes");
KAVU_STATIC_ASSERT(offsetof(Dyn_Match_Record, info) == 104, "Dyn_Match_Record.info at 104");
/* 108 bytes on 32-bit targets, 112 on 64-bit ones. */
KAVU_STATIC_ASSERT(sizeof(Dyn_Match_Record) == 104 + sizeof(void*), "Dyn_Match_Record size");
#undef KAVU_STATIC_ASSERT
#endif

#endif /* KAVU_H_ */

/*
 * libOrgFind.so: the field recogniser behind the author, affiliation and
 * résumé extraction of libKAVU.so. It reads a GBK text together with its
 * tagged segmentation (word end offsets and part-of-speech codes, ended by
 * an end offset of 0 or after n words) and reports typed fields as byte
 * ranges of the text. Field types are the indexes of AUTHOR_INFO_TYPE_KAVU
 * (KAVU.h). The rules and scores are described in services/orgfind/README.md.
 *
 * Every array argument holds at least n entries; the recogniser never
 * writes more than n fields. Thread safety: the calls keep no state between
 * them and may run on any number of threads; OrgFind_Set_Lookup must not
 * overlap with them.
 */
#ifndef ORGFIND_H_
#define ORGFIND_H_

#include <stdint.h>

#define ORGFIND_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* Dictionary look-up used for the "org" and "sheng" handles: 1 when word is
 * in the handle's dictionary and its information text (zero-terminated) was
 * written into info[0 .. size), anything else when not. */
typedef int32_t (*OrgFind_Lookup)(const char* word, int32_t handle, char* info, int32_t size);

/* Sets the look-up through which the dictionary handles are read (NULL: none;
 * the built-in suffix and province lists still apply). */
ORGFIND_EXPORT void OrgFind_Set_Lookup(OrgFind_Lookup lookup);

/* Finds candidate fields of an author and affiliation text. Writes up to n
 * candidates into starts, ends (byte offsets), types, scores and the two work
 * arrays (segment and group number of each candidate); returns their number. */
ORGFIND_EXPORT int32_t AuthorOrgIndexing_822(const char* text, int32_t n, const int32_t* word_ends,
                                             const int16_t* pos, int32_t* starts, int32_t* ends,
                                             uint16_t* types, uint16_t* work1, uint16_t* work2,
                                             int32_t org_handle, uint16_t* scores,
                                             int32_t sheng_handle);

/* Resolves the count candidates of AuthorOrgIndexing_822 into fields: drops
 * overlaps, gives each unit its level (types 16 to 19) and marks the postal
 * codes of units (23). Rewrites the arrays in text order, stores the number
 * of units found in *status (when status is not NULL) and returns the number
 * of fields. */
ORGFIND_EXPORT int32_t AuthorOrgInfo(const char* text, int32_t n, int32_t count, int32_t* starts,
                                     int32_t* ends, uint16_t* types, uint16_t* work1,
                                     uint16_t* work2, uint16_t* scores, int32_t org_handle,
                                     uint16_t* status);

/* Finds the fields of a résumé text. Writes up to n fields in text order,
 * stores their number in *result (when result is not NULL) and returns it.
 * extra is reserved and not read. */
ORGFIND_EXPORT int32_t AuthorResumeIndexing(const char* text, int32_t n, const int32_t* word_ends,
                                            const int16_t* pos, int32_t* starts, int32_t* ends,
                                            uint16_t* types, uint16_t* scores, int32_t* result,
                                            void* extra);

#ifdef __cplusplus
}  /* extern "C" */
#endif

#endif /* ORGFIND_H_ */

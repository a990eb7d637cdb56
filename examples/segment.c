/* Segments one GBK sentence with the default dictionaries and prints each
 * word with its part-of-speech tag: "word/tag word/tag ...".
 * Usage: segment [GBK sentence]; without one it segments 我们爱北京。 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "KAVU.h"

int main(int argc, char** argv) {
  /* 我们爱北京。 in GBK */
  const char* text = argc > 1 ? argv[1] : "\xCE\xD2\xC3\xC7\xB0\xAE\xB1\xB1\xBE\xA9\xA1\xA3";
  int32_t len = (int32_t)strlen(text);
  if (len == 0) return 2;
  if (!Dict_Init_New(NULL, 100, 100, 0, 0)) {
    fprintf(stderr, "segment: the engine could not be initialised\n");
    return 1;
  }
  /* A word is at least one byte: len entries always suffice. */
  int32_t* ends = malloc(sizeof *ends * (size_t)len);
  int16_t* tags = malloc(sizeof *tags * (size_t)len);
  int ok = ends != NULL && tags != NULL &&
           XQ_Word_Sect(text, ends, len, -1, 1, tags, 2048, false, false, false);
  if (ok) {
    int32_t start = 0;
    for (int32_t i = 0; i < len && start < len; ++i) {
      printf("%s%.*s/%s", i > 0 ? " " : "", (int)(ends[i] - start), text + start,
             Get_POS(tags[i]));
      start = ends[i];
    }
    printf("\n");
  } else {
    fprintf(stderr, "segment: segmentation failed, see KAVU_information.log beside libKAVU.so\n");
  }
  free(ends);
  free(tags);
  Free_All_Space();
  return ok ? 0 : 1;
}

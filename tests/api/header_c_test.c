/* Compiles the public header as C and checks the record layouts from C. */
#include "KAVU.h"

#include <stdio.h>

int main(void) {
  Dyn_Word_Record word = {"abc", 0, 0};
  Dyn_Match_Record match;
  match.info = NULL;
  if (offsetof(Dyn_Word_Record, flag) != 104 || sizeof word != 112) return 1;
  if (offsetof(Dyn_Match_Record, info) != 104 || sizeof match != 104 + sizeof(void*)) return 1;
  /* The tables are arrays of constant pointers; their element types are fixed. */
  if (sizeof FST_POS[0] != 48 * sizeof(char*) || sizeof SPEECH_POS != 64 * sizeof(char*)) return 1;
  if (sizeof AUTHOR_INFO_TYPE_KAVU != 30 * sizeof(char*)) return 1;
  if (sizeof ORG_INFO_TYPE_KAVU != 24 * sizeof(char*)) return 1;
  (void)word;
  printf("ok\n");
  return 0;
}

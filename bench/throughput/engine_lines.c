/* The engine's own speed, for comparison with kavu seg: every line of a GBK
 * file through XQ_Word_Sect mode 1, arrays reused, no output.
 * usage: engine_lines FILE.gbk   (prints lines, bytes, seconds, MB/s) */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "KAVU.h"

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: engine_lines FILE.gbk\n");
    return 2;
  }
  FILE* in = fopen(argv[1], "rb");
  if (in == NULL || !Dict_Init_New(NULL, 64, 64, 0, 0)) {
    fprintf(stderr, "engine_lines: cannot open %s or initialise the engine\n", argv[1]);
    return 1;
  }
  size_t capacity = 1 << 16, lines = 0, bytes = 0;
  int32_t* ends = malloc(capacity * sizeof *ends);
  int16_t* tags = malloc(capacity * sizeof *tags);
  char* line = NULL;
  size_t line_capacity = 0;
  ssize_t got;
  double started = 0;
  while ((got = getline(&line, &line_capacity, in)) > 0) {
    if (line[got - 1] == '\n') line[--got] = '\0';
    if (got == 0) continue;
    if ((size_t)got + 1 > capacity) {
      capacity = (size_t)got + 1;
      ends = realloc(ends, capacity * sizeof *ends);
      tags = realloc(tags, capacity * sizeof *tags);
    }
    if (started == 0) {
      /* The first call loads the dictionaries: not part of the speed. */
      XQ_Word_Sect(line, ends, (int32_t)got, -1, 1, tags, 0, false, false, false);
      started = Now();
    }
    if (!XQ_Word_Sect(line, ends, (int32_t)got, -1, 1, tags, 0, false, false, false)) {
      fprintf(stderr, "engine_lines: line %zu failed\n", lines + 1);
      return 1;
    }
    ++lines;
    bytes += (size_t)got + 1;
  }
  const double seconds = Now() - started;
  printf("lines %zu bytes %zu seconds %.3f MB/s %.2f\n", lines, bytes, seconds,
         (double)bytes / 1048576.0 / seconds);
  free(line);
  free(ends);
  free(tags);
  fclose(in);
  return 0;
}

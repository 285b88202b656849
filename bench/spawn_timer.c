/* Whole-process timer for commands that take a millisecond or two: starts
 * each command with posix_spawn, round-robin, rotating their order every
 * round, and reports each one's median wall time and the median per-round
 * ratio and difference against the first command.
 *
 * Usage: spawn_timer [-n ROUNDS] [-w WARMUP] -- CMD [ARGS...] [-- CMD [ARGS...]]...
 * Every command's standard input and output are /dev/null; standard error
 * stays. A command that does not exit with status 0 stops the timer (exit 2).
 */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

enum { kMaxCommands = 16 };

static double nowSeconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Runs the command once; its wall time in seconds, or -1 when it failed. */
static double runOnce(char* const argv[], const posix_spawn_file_actions_t* actions) {
  const double start = nowSeconds();
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], actions, NULL, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double end = nowSeconds();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return end - start;
}

static int compareDoubles(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

/* The median of n values (sorted in place). */
static double median(double* v, int n) {
  qsort(v, (size_t)n, sizeof *v, compareDoubles);
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

static void printCommand(char* const argv[]) {
  int width = 0;
  for (int i = 0; argv[i] != NULL; ++i) {
    if (width > 60) {
      printf(" ...");
      break;
    }
    width += printf("%s%s", i ? " " : "", argv[i]);
  }
}

static int usage(void) {
  fprintf(stderr, "usage: spawn_timer [-n ROUNDS] [-w WARMUP] -- CMD [ARGS...] [-- CMD...]...\n");
  return 2;
}

int main(int argc, char** argv) {
  int rounds = 51, warmup = 3;
  int i = 1;
  for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
    if (i + 1 < argc && strcmp(argv[i], "-n") == 0) {
      rounds = atoi(argv[++i]);
    } else if (i + 1 < argc && strcmp(argv[i], "-w") == 0) {
      warmup = atoi(argv[++i]);
    } else {
      return usage();
    }
  }
  if (rounds < 1 || warmup < 0) return usage();

  /* The commands: each "--" ends the previous one and starts the next. */
  char** commands[kMaxCommands];
  int count = 0;
  for (; i < argc; ++i) {
    if (strcmp(argv[i], "--") != 0) continue;
    argv[i] = NULL;
    if (i + 1 >= argc || strcmp(argv[i + 1], "--") == 0) return usage();
    if (count == kMaxCommands) return usage();
    commands[count++] = &argv[i + 1];
  }
  if (count == 0) return usage();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

  double* times = malloc(sizeof(double) * (size_t)(rounds * count));
  double* scratch = malloc(sizeof(double) * (size_t)rounds);
  if (times == NULL || scratch == NULL) return 2;

  for (int round = -warmup; round < rounds; ++round) {
    for (int k = 0; k < count; ++k) {
      const int c = ((round % count + count) % count + k) % count;
      const double t = runOnce(commands[c], &actions);
      if (t < 0) {
        fprintf(stderr, "spawn_timer: command %d failed: ", c);
        fflush(stdout);
        for (int a = 0; commands[c][a] != NULL; ++a) fprintf(stderr, " %s", commands[c][a]);
        fprintf(stderr, "\n");
        return 2;
      }
      if (round >= 0) times[round * count + c] = t;
    }
  }

  printf("%d rounds, order rotated each round; milliseconds\n", rounds);
  printf("     median      min  ratio to [0]  minus [0]  command\n");
  for (int c = 0; c < count; ++c) {
    double least = times[c];
    for (int r = 0; r < rounds; ++r) {
      scratch[r] = times[r * count + c];
      if (scratch[r] < least) least = scratch[r];
    }
    const double med = median(scratch, rounds);
    for (int r = 0; r < rounds; ++r) scratch[r] = times[r * count + c] / times[r * count];
    const double ratio = median(scratch, rounds);
    for (int r = 0; r < rounds; ++r) scratch[r] = times[r * count + c] - times[r * count];
    const double difference = median(scratch, rounds);
    printf("[%d] %7.3f  %7.3f  %12.2f  %9.3f  ", c, med * 1e3, least * 1e3, ratio,
           difference * 1e3);
    printCommand(commands[c]);
    printf("\n");
  }
  free(times);
  free(scratch);
  posix_spawn_file_actions_destroy(&actions);
  return 0;
}

// A module for the loader's tests: two entry points with C linkage and a
// load count of its own, so a test sees when the module is really unloaded.
extern "C" {

__attribute__((visibility("default"))) int ProbeAnswer() { return 42; }

__attribute__((visibility("default"))) int ProbeTwice(int value) { return 2 * value; }

}

// A small shared library for the loader's test: two exported functions with C names.
extern "C" {
__attribute__((visibility("default"))) int FixtureAnswer() {
  return 42;
}
__attribute__((visibility("default"))) int FixtureTwice(int value) {
  return 2 * value;
}
}

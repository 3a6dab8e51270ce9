// One include in the place of one library: the layering test builds this file with the include path
// of a library and the header it names, and expects it to build only where the dependency order lets
// that library use that header.
#include KVLIN_PROBE_HEADER

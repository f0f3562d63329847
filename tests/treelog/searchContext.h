// The tree-log writer is handed the search's shared context and only carries it: the layer's tests, which
// know no search, hand it this one.
#pragma once

class ParallelContext {};

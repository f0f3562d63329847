// Diagnostic prints of the split points and their statistics. Nothing calls them in normal operation.

#include "chess/textio.h"
#include "split/failHighStats.h"
#include "split/npsInfo.h"
#include "split/splitPoint.h"

#include <string>

// Prints this split point, then each live child two spaces further in through the same method,
// which gives the tree from here down. It takes no lock itself, so while threads run the caller
// has to hold the queue's lock, which guards the moves and the children.
void SplitPoint::dump(std::ostream& out, int level, const FailHighStats& fhs) const {
    const std::string indent(2 * static_cast<std::size_t>(level), ' ');
    out << indent << "seq:" << seqNo << " pos:" << TextIO::formatFen(pos) << '\n';
    out << indent << "parent:" << parentMoveNo << " hashListSize:" << hashListSize << " a:" << alpha
        << " b:" << beta << " ply:" << ply << " canceled:" << (canceled ? 1 : 0) << '\n';
    out << indent << "p1:" << pSpUseful << " p2:" << pNextMoveUseful << " curr:" << currMoveNo << '\n';
    out << indent << "moves:";
    for (int i = 0; i < (int)spMoves.size(); i++) {
        // A finished move shows ",c" too, because markMoveDone sets that flag. The number after
        // the flags assumes that the node is searched: it is not multiplied by pSpUseful.
        const SpMove& m = spMoves[i];
        out << ' ' << TextIO::moveToUci(m.move) << (m.canceled ? ",c" : "") << (m.searching ? ",s" : "")
            << ',' << moveUsefulness(fhs, i);
    }
    out << '\n';
    for (const auto& link : children)
        if (const auto child = link.lock())
            child->dump(out, level + 1, fhs);
}

void FailHighStats::dump(std::ostream& out) const {
    for (int t = 0; t < NodeTypes; t++) {
        out << "fhInfo: " << t << ' ' << failLowCount[t];
        for (int i = 0; i < CountedMoves; i++)
            out << ' ' << failHighCount[t].leaf(i);
        out << '\n';
    }
    // In the rows above, the last counter gathers moves 14 and later; here it stands for move 14
    // alone, since recordPv ignores later ones.
    out << "fhInfo: " << NodeTypes << ' ' << pvNodeCount;
    for (int i = 0; i < CountedMoves; i++)
        out << ' ' << pvFailHighCount[i];
    out << '\n';
}

void NpsInfo::dump(std::ostream& out, int depth) {
    std::lock_guard lock(mutex);
    out << "npsInfo: depth:" << depth << " nps0:" << nps0 << " wait:" << waitTime / waitCount << '\n';
    for (int d = 10; d <= LastDepth; d++) {
        const Entry& e = entries[d];
        // The mutex is already held, and relativeSpeed would lock it a second time.
        out << "npsInfo: d:" << d << " n:" << e.count << " nodes:" << e.nodes << " time:" << e.time
            << " nps:" << static_cast<double>(e.nodes) / e.time
            << " ts:" << static_cast<double>(e.nodes) / e.count << " eff:" << relativeSpeedLocked(d) << '\n';
    }
}

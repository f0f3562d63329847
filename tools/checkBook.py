#!/usr/bin/env python3
"""Has a referee engine judge the opening book.

    build/release/tools/bookEntries | tools/checkBook.py [--depth 14] [--margin 70] [--engine stockfish]
    build/release/tools/bookEntries | tools/checkBook.py --replies 8 [--depth 12] [--margin 40]

For each position the referee searches once for its best move and once more for each book move that is not that
move, all to the same depth. A book move that scores more than the margin below the best, in centipawns for the
side to move, is printed with the line that first plays it. With --confirm D, such a move is searched again, with
the best move, to depth D, and printed only if it is still worse by more than the margin there: scores of two
separate searches to a low depth can differ by more than that.

With --replies N it looks for holes instead: in each book position with White to move in the first N plies, the
referee's four best moves that are within the margin of the best should each lead to a position where the book
has a move for Black. Those that do not are printed. Only positions that the book reaches with its own moves for
Black are looked at: where Black has left the book, the book need not answer.

Two referee processes of one thread each share the positions.
"""
import argparse
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

MATE = 100000


class Referee:
    def __init__(self, command):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.send('uci')
        self.wait_for('uciok')
        self.send('setoption name Threads value 1')
        self.send('setoption name Hash value 64')
        self.send('isready')
        self.wait_for('readyok')

    def send(self, line):
        self.process.stdin.write(line + '\n')
        self.process.stdin.flush()

    def wait_for(self, prefix):
        while True:
            line = self.process.stdout.readline()
            if not line:
                sys.exit('The referee has ended')
            if line.startswith(prefix):
                return line

    def score(self, fen, depth, move=None):
        """The score and best move of a search from the side to move's view, limited to one move if given."""
        self.send('position fen ' + fen)
        self.send(f'go depth {depth}' + (f' searchmoves {move}' if move else ''))
        score = None
        while True:
            words = self.process.stdout.readline().split()
            if not words:
                continue
            if words[0] == 'bestmove':
                return score, words[1]
            if words[0] == 'info' and 'score' in words and 'multipv' not in words[words.index('score'):]:
                kind, value = words[words.index('score') + 1: words.index('score') + 3]
                value = int(value)
                if kind == 'cp':
                    score = value
                else:
                    score = MATE - value if value > 0 else -MATE - value

    def best_moves(self, fen, depth, count):
        """The referee's `count` best moves with their scores, best first."""
        self.send(f'setoption name MultiPV value {count}')
        self.send('position fen ' + fen)
        self.send(f'go depth {depth}')
        found = {}
        while True:
            words = self.process.stdout.readline().split()
            if not words:
                continue
            if words[0] == 'bestmove':
                break
            if words[0] == 'info' and 'multipv' in words and 'pv' in words and words[words.index('depth') + 1] == str(depth):
                kind, value = words[words.index('score') + 1: words.index('score') + 3]
                value = int(value)
                score = value if kind == 'cp' else (MATE - value if value > 0 else -MATE - value)
                found[int(words[words.index('multipv') + 1])] = (words[words.index('pv') + 1], score)
        self.send('setoption name MultiPV value 1')
        return [found[rank] for rank in sorted(found)]

    def fen_after(self, fen, move):
        self.send(f'position fen {fen} moves {move}')
        self.send('d')
        return self.wait_for('Fen:').split(' ', 1)[1].strip()

    def close(self):
        self.send('quit')
        self.process.wait()


def judge(positions, args):
    """The book moves that are too weak, and how many needed the deeper search."""
    referee = Referee(args.engine.split())
    findings = []
    rechecked = 0
    for fen, moves in positions:
        best, best_move = referee.score(fen, args.depth)
        for uci, text, line, _ in moves:
            score = best if uci == best_move else referee.score(fen, args.depth, uci)[0]
            if best - score > args.margin and args.confirm:
                rechecked += 1
                best, best_move = referee.score(fen, args.confirm)
                score = best if uci == best_move else referee.score(fen, args.confirm, uci)[0]
            if best - score > args.margin:
                findings.append((line, fen, text, score, best, best_move))
    referee.close()
    return findings, rechecked


def placement(fen):
    """What makes two positions the same here: the pieces, the side to move and the castling rights."""
    return ' '.join(fen.split()[:3])


def find_holes(positions, args, book):
    referee = Referee(args.engine.split())
    holes = []
    for fen, moves in positions:
        choices = referee.best_moves(fen, args.depth, 4)
        for move, score in choices:
            if choices[0][1] - score <= args.margin and placement(referee.fen_after(fen, move)) not in book:
                holes.append((moves[0][2], fen, move, score))
    referee.close()
    return holes


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--depth', type=int, default=14)
    parser.add_argument('--margin', type=int, default=70)
    parser.add_argument('--engine', default='stockfish')
    parser.add_argument('--confirm', type=int, default=0)
    parser.add_argument('--replies', type=int, default=0)
    args = parser.parse_args()

    byPosition = {}
    for row in sys.stdin:
        fen, uci, text, line, black_plays_it = row.rstrip('\n').split('\t')
        byPosition.setdefault(fen, []).append((uci, text, int(line), black_plays_it == '1'))
    positions = list(byPosition.items())
    if args.replies:
        book = {placement(fen) for fen in byPosition}
        positions = [(fen, moves) for fen, moves in positions
                     if fen.split()[1] == 'w' and 2 * (int(fen.split()[5]) - 1) < args.replies
                     and any(black_plays_it for *_, black_plays_it in moves)]
        with ThreadPoolExecutor(2) as pool:
            halves = [positions[0::2], positions[1::2]]
            holes = sum(pool.map(lambda half: find_holes(half, args, book), halves), [])
        for line, fen, move, score in sorted(holes):
            print(f'near line {line}: no answer to {move} ({score})  [{fen}]')
        print(f'{len(holes)} holes after {len(positions)} positions with White to move in the first {args.replies} plies')
        return 1 if holes else 0

    halves = [positions[0::2], positions[1::2]]
    with ThreadPoolExecutor(2) as pool:
        results = list(pool.map(lambda half: judge(half, args), halves))
    findings = sum((found for found, _ in results), [])
    rechecked = sum(count for _, count in results)

    for line, fen, text, score, best, best_move in sorted(findings):
        print(f'line {line}: {text} scores {score}, the best move {best_move} {best}  [{fen}]')
    moves = sum(len(moves) for _, moves in positions)
    depth = args.depth
    if args.confirm:
        depth = f'{args.depth} ({rechecked} were there) and then at depth {args.confirm}'
    print(f'{len(findings)} of {moves} book moves in {len(positions)} positions are more than {args.margin} '
          f'centipawns worse than the best at depth {depth}')
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main())

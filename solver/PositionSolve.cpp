/*
 * Translates between board tiles and the solver, whose tiles are indices into a sorted list of
 * occupied slots. Both entry points build that list once, make the solver from the positions in
 * its order and hand the same list to Decide, which reads the face numbers and turns a winning
 * line back into board tiles. Dealing repeats Decide after each reshuffle until a deal is cleared
 * or the attempts run out.
 */
#include "solver/PositionSolve.h"

#include <algorithm>

#include "board/TileDeal.h"
#include "platform/Random.h"
#include "solver/PuzzleSolver.h"

namespace jw {

namespace {

// The places of the tiles on the board, in place order: the solver's tiles are these places.
std::vector<int> OccupiedSlots(const BoardModel& board) {
    std::vector<int> slots;
    for (int tile = 0; tile < board.TileCount(); ++tile)
        if (board.IsOnBoard(tile)) slots.push_back(board.SlotOf(tile));
    // Tile order changes with the deal; sorting makes the solver's numbering depend on the places
    // alone.
    std::sort(slots.begin(), slots.end());
    return slots;
}

std::vector<GridPosition> PositionsOfSlots(const BoardModel& board, const std::vector<int>& slots) {
    // Inverts SlotOf over all tiles, on the board or not, so every slot must be distinct and below
    // TileCount().
    std::vector<int> tileInSlot(board.TileCount());
    for (int tile = 0; tile < board.TileCount(); ++tile) tileInSlot[board.SlotOf(tile)] = tile;
    std::vector<GridPosition> positions;
    positions.reserve(slots.size());
    for (int slot : slots) positions.push_back(board.PositionOf(tileInSlot[slot]));
    return positions;
}

// Solves the board with a solver made for its occupied places; the line names board tiles.
PositionVerdict Decide(PuzzleSolver& solver, const BoardModel& board, const std::vector<int>& slots,
                       uint64_t budget) {
    // Built anew on each call, because a reshuffle changes which tile lies in a slot.
    std::vector<int> tileInSlot(board.TileCount());
    for (int tile = 0; tile < board.TileCount(); ++tile) tileInSlot[board.SlotOf(tile)] = tile;
    std::vector<int> numbers;
    numbers.reserve(slots.size());
    for (int slot : slots) numbers.push_back(board.NumberOf(tileInSlot[slot]));
    const SolveResult result = solver.Solve(numbers, budget);
    PositionVerdict verdict;
    verdict.solvable = result.outcome == SolveOutcome::Cleared;
    verdict.decided = result.outcome != SolveOutcome::Undecided;
    if (!verdict.solvable) return verdict;
    // With slots {3, 7}, the solver's pair (0, 1) becomes the tiles lying in slots 3 and 7.
    for (const auto& [first, second] : result.order)
        verdict.line.emplace_back(tileInSlot[slots[first]], tileInSlot[slots[second]]);
    return verdict;
}

}  // namespace

PositionVerdict SolvePosition(const BoardModel& board, uint64_t budget) {
    const std::vector<int> slots = OccupiedSlots(board);
    if (slots.empty()) return {true, true, {}};
    PuzzleSolver solver(PositionsOfSlots(board, slots), kGameLostBoardsLog2);
    return Decide(solver, board, slots, budget);
}

WinnableDeal DealUntilWinnable(BoardModel board, uint64_t seed, bool keepFirst) {
    SeededRandom random(seed);
    TileDeal deal(random);
    const std::vector<int> slots = OccupiedSlots(board);
    // A deal exchanges the faces among the occupied places, so one solver serves every attempt.
    PuzzleSolver solver(PositionsOfSlots(board, slots), kGameLostBoardsLog2);
    WinnableDeal result;
    for (result.attempts = 1; result.attempts <= kMostDealAttempts; ++result.attempts) {
        if (result.attempts > 1 || !keepFirst) deal.reshuffleTilePositions2d(board);
        PositionVerdict verdict = Decide(solver, board, slots, kGameSolveBudget);
        if (verdict.solvable) {
            result.proved = true;
            result.line = std::move(verdict.line);
            break;
        }
    }
    // A loop that runs out leaves attempts at 501, cut back here to 500; after a break it already
    // counts the winning deal.
    result.attempts = std::min(result.attempts, kMostDealAttempts);
    result.slotOf.reserve(board.TileCount());
    // The board is a by-value copy, so these are the places of the last deal decided.
    for (int tile = 0; tile < board.TileCount(); ++tile) result.slotOf.push_back(board.SlotOf(tile));
    return result;
}

}  // namespace jw

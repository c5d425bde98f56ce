#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

class ByteArray;
class ObjectArray;
class javax_microedition_lcdui_Graphics;
struct TableShape;

// The table games' shared base: cards and piles, the move rules, the cursor and touch on the
// table, the pile painters, cursor repair, the table's invariants and the undo log. cGame's
// methods of the table (its state lives in the cGame statics, game/table/statics.list);
// cGame takes them by inheritance. Main thread only.
//
// The table, as these methods keep it (checkTable states the rules and tests them):
// - s_piles and s_foundations are arrays of byte arrays, or null; no slot anywhere holds 255.
// - 0 <= wasteCount <= waste length, 0 <= stockCount <= deckSize = deck length, 0 <= heldCount
//   <= held length; the first wasteCount waste slots and heldCount held slots hold cards and
//   the rest of both are empty; a foundation's cards are its leading slots, the rest empty.
// - In a deck-dealt table every card of the deal is in exactly one place: the stock (the last
//   stockCount slots of the deck), the waste, a pile, a foundation, a cell or the hand. A
//   drawn stock slot keeps its card, so the deck's other slots are no place.
struct CardTable {
    // --- Cards and the deck (Cards.cpp, Deck.cpp) ---
    static std::int32_t makeCard(std::int32_t rank, std::int32_t suit);
    static std::int32_t isFaceUp(std::int32_t card);
    // A new deck of s_deckSize cards, Twos to Aces of each suit in turn (suitCount 2: suits 0
    // and 2), face down.
    static void buildDeck(std::int32_t rankCount, std::int32_t suitCount);
    // Exactly s_deckSize draws of the game's generator; then, with a tutorial active, the
    // lesson's pairs over the first cards (a lesson that breaks its form is ignored, logged).
    static void shuffleDeck();
    static void setDeckFaceUp(bool faceUp);
    // A game whose layout must offer a first move: shuffles and lays the deck until playable
    // holds, at most kReshuffles times after the first; false when it never held. A lesson
    // deck that fails is refused with the log line refusal.
    static constexpr std::int32_t kReshuffles = 1000;
    static bool shuffleUntilPlayable(void (*lay)(), bool (*playable)(), const char* refusal);
    // count empty piles of slots places each; null when the heap has no room for the array (a
    // pile it had no room for stays null).
    static ObjectArray* emptyPiles(std::int32_t count, std::int32_t slots);
    static std::int32_t countLeading(const ByteArray* pile);
    static std::int32_t countFaceUpLeading(const ByteArray* pile);
    static std::int32_t countFaceUp(const ByteArray* pile);
    static std::int32_t countPresent(const ByteArray* pile);
    static std::int32_t pileStep(const ByteArray* pile, std::int32_t index);
    static bool allColumnsOpen();
    static std::int32_t suitMaskOfFirstCards();

    // --- Card painting (CardPainting.cpp) ---
    static void drawCard(javax_microedition_lcdui_Graphics* g, std::int32_t card, std::int32_t x,
                         std::int32_t y, bool highlight, bool whole);
    // The card's top-left w x h only (a card of a strip that shows its corners).
    static void drawCardClipped(javax_microedition_lcdui_Graphics* g, std::int32_t card,
                                std::int32_t x, std::int32_t y, bool highlight, std::int32_t w,
                                std::int32_t h);
    static void drawCardBack(javax_microedition_lcdui_Graphics* g, std::int32_t x, std::int32_t y,
                             bool last);
    static void drawPickFrame(javax_microedition_lcdui_Graphics* g, std::int32_t x, std::int32_t y);
    static void paintCardPreview(javax_microedition_lcdui_Graphics* g);

    // --- Move rules (MoveRules.cpp): pure predicates; a card not present never qualifies ---
    static bool canStackOn(std::int32_t card, std::int32_t target);
    static bool canBuildDown(std::int32_t card, std::int32_t target);
    static bool isAdjacentRank(std::int32_t card);
    static bool canPlaceSpider(std::int32_t card, std::int32_t target, bool sameSuit);
    static bool isCompleteRun(const ByteArray* pile);

    // --- The cursor (Cursor.cpp), touch on the table (TableTouch.cpp) and the reacting
    //     figure (CursorFigure.cpp) ---
    // dir 2 left, 3 right, else no step; the cursor card becomes the pile's last card.
    static void moveColumnCursor(std::int32_t dir, bool allowEmpty);
    // The cursor into the game's zone; PLAY_RETARGET then places it there.
    static void toZone(std::int32_t zone);
    // The cursor onto foundation slot (zone 1), or onto column pile's last card (zone 0).
    static void toFoundation(std::int32_t slot);
    static void toColumn(std::int32_t pile);
    // The cursor's target on the foundation row at y, the foundations step apart from x;
    // held cards aim at their suit's foundation.
    static void cursorToFoundation(std::int32_t x, std::int32_t step, std::int32_t y);
    // dir 0 up, 1 down, 2 left, 3 right, 4..7 the diagonals.
    static void moveGridCursor(std::int32_t dir);
    static void gridCursorToCard();
    // One step of (dc, dr) on a grid of columns x rows from (column, row); past the edge the
    // far end of the same diagonal, so a place alone on its diagonal stays.
    static void diagonalStep(std::int32_t columns, std::int32_t rows, std::int32_t dc,
                             std::int32_t dr, std::int32_t& column, std::int32_t& row);
    static std::int32_t cursorToColumn(std::int32_t x0, std::int32_t y0, std::int32_t columnWidth,
                                       std::int32_t step, std::int32_t maxOpen);
    static void touchColumns(std::int32_t x0, std::int32_t y0, std::int32_t columnWidth,
                             std::int32_t step);
    static void syncTouchSelect();
    static void touchTutorialTap(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    // Starts a reaction of the figure once; 2, the refusal, also asks for its sound.
    static void setCursorAnim(std::int32_t anim);
    // The figure's advance of the frame (run once a frame, painted or not).
    static void advanceCursorFigure();
    // Only paints: the figure at (x, y).
    static void paintCursor(std::int32_t x, std::int32_t y);
    // After a move emptied the place under the cursor (CursorRepair.cpp).
    static void checkCursorAfterMove();

    // --- Pile painting (PilePainting.cpp, PileRows.cpp) ---
    static void drawColumn(javax_microedition_lcdui_Graphics* g, std::int32_t pile, std::int32_t x,
                           std::int32_t y, std::int32_t step, std::int32_t maxOpen,
                           std::int32_t mode, std::int32_t highlightIndex);
    // The same for any array of cards laid out as a column (the reserve of thirteen).
    static void drawCardColumn(javax_microedition_lcdui_Graphics* g, const ByteArray* pile,
                               std::int32_t x, std::int32_t y, std::int32_t step,
                               std::int32_t maxOpen, std::int32_t mode,
                               std::int32_t highlightIndex);
    static void drawFoundations(javax_microedition_lcdui_Graphics* g, std::int32_t x,
                                std::int32_t y, std::int32_t step, bool plainEmpty);
    static void drawFreeCells(javax_microedition_lcdui_Graphics* g, std::int32_t x, std::int32_t y,
                              std::int32_t step);
    static void drawStock(javax_microedition_lcdui_Graphics* g, std::int32_t x, std::int32_t y,
                          std::int32_t labelMode);
    static void paintColumnArrowUp(javax_microedition_lcdui_Graphics* g);
    static void paintColumnArrowDown(javax_microedition_lcdui_Graphics* g);

    // --- The hand and the moves (Hand.cpp, Moves.cpp, StockMoves.cpp) ---
    // Starts hand action n (1 draw, 2 turn, 3 pick up, 4 put down, 5 and 6 carry, 7 and 9 a
    // waste action, 8 a game's own; -1 ends it) with its sound, animation and redraw box.
    // Without the hand an action ends at once.
    static void setHandAction(std::int32_t n);
    // One card from the cursor place into the hand; an empty place or a full hand gives none.
    static void pickUpCard();
    // One held card after the cursor column's last card; refused on a full column.
    static void dropHeldCard(bool fromFront, bool writeUndo);
    // Every held card onto the cursor zone (the waste and the cells take one).
    static void dropAllHeld(bool fromFront);
    static bool quickMoveToFoundation();
    static void sendToFoundation();
    static void recycleWasteToStock();
    static void wasteToStockAll();
    static void stockToWasteAll();
    static void dealRowToColumns();
    // The stock's next card into the hand, to be turned onto the waste (action 1).
    static void turnStockCard();
    // Turns up the first column that ends face down; false when none does.
    static bool turnUpColumnTops();
    static void updateRedrawBoxFromHand();
    static void setRedrawBoxStock();
    // Only the box of w x h at (x, y) is repainted in the next frame.
    static void setRedrawBox(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    static void glideHand();
    // The hand's advance of the frame (80 ms, 240 fast) and the end of its action.
    static void advanceHand();
    // Only paints: the held cards and the hand.
    static void paintHand(javax_microedition_lcdui_Graphics* g);

    // --- The move record (MoveRecord.cpp) and the overlay effect (OverlayEffect.cpp) ---
    static void recordMove(std::int32_t type, std::int32_t card, std::int32_t value);
    static void countStartedFoundations();
    // An effect at (0, 0) is ignored; without the effect nothing is queued.
    static void playOverlayEffect(std::int32_t anim, std::int32_t x, std::int32_t y);
    // The effect's advance of the frame (20 ms) and its queue.
    static void advanceOverlayEffect();
    // Only paints the effect's current frame.
    static void paintOverlayEffect(javax_microedition_lcdui_Graphics* g);

    // --- The command queue and hints (CommandQueue.cpp, FamilySteps.cpp, Hints.cpp) ---
    // A new script: index 0, pending.
    static void queueCommand(std::initializer_list<std::int32_t> steps);
    // One step of PLAY_AUTO_QUEUE with the Klondike family's step codes (Klondike, Yukon).
    static void runFamilyCommand();
    static void startFoundationCommand();
    static void checkWinKings();
    // The hint protocol: shows the hint the game's search found, or refuses.
    static bool showHint(bool found);
    // At the end of a PLAY_INPUT frame: a shown hint goes when its time is up or a key is held.
    static void hideHintIfDue();
    // The ordinal of the candidate to show among count candidates, cycling 1..count; 0: none.
    static std::int32_t nextHintNumber(std::int32_t count);

    // The card preview (CardPreview.cpp): its start, and its step of the frame.
    static void startCardPreview();
    static void updateCardPreview();

    // --- Game start (GameStart.cpp, DealSession.cpp) ---
    // The common start of a deal; the caller has set s_variant. Draws nothing from the
    // game's generator, so the generator's state at the deal decides the shuffle.
    static void newGame();
    static void resetDealSession();
    // A column game's places for a new deal (Klondike, Yukon, Spider, FreeCell): the shape's
    // empty foundations, hand and columns, and the cursor on card cursorCard of column 0;
    // the previous deal's are dropped.
    static void newColumnTable(const TableShape& shape, std::int32_t cursorCard);
    // The first-play flags of the fifteen variants from their store, once.
    static void loadFirstPlayFlags();
    static void prepareGameStart();
    // The common tail of every deal, after the piles are dealt.
    static void finishDeal();
    // --- The frame of every table's run step (PlayStep.cpp) ---
    // First: a tap in a lesson's pause is noted, and the right softkey outside the lessons
    // opens the pause menu. False when it did; the step then does nothing more.
    static bool beginPlayStep();
    // Last: the table is repainted every frame.
    static void endPlayStep();
    // At the top of a game's input: a queued command takes the step (the run step goes on
    // with the queue).
    static bool queuedCommandTakesStep();
    // The touch select or the select key; a touch select is taken once.
    static bool selectTaken();
    // The current variant's first-play flag set and the flags stored.
    static void recordFirstPlay();

    // --- The table's invariants (TableCheck.cpp) ---
    // The first rule of the class comment that the table breaks, named with its place; empty
    // when every rule holds. With fullDeck (every card of the deal once, as dealt): also the
    // rule that each of them is in exactly one place.
    static std::string checkTable(const ByteArray* fullDeck);

    // --- Klondike (Klondike.cpp, KlondikeSelect.cpp, KlondikeKeys.cpp, KlondikeHand.cpp,
    //     KlondikeTouch.cpp, KlondikePaint.cpp, KlondikeHints.cpp) ---
    // State 20's init: the deal of seven columns and the stock of 24.
    static void dealKlondike();
    // State 20's run step, every frame.
    static void updateKlondike();
    // First in every PLAY_INPUT frame: a press on the top row.
    static void onTouchKlondike();
    // The table into g when it has changed.
    static void paintKlondike(javax_microedition_lcdui_Graphics* g);
    // The hint search of Klondike and Yukon: the next candidate of the cycle into the hint
    // places; false when there is none.
    static bool findHintKlondikeYukon();

    // --- Spider (Spider.cpp, SpiderKeys.cpp, SpiderHand.cpp, SpiderTouch.cpp,
    //     SpiderPaint.cpp, SpiderHints.cpp) ---
    // State 30's init: ten columns of six and five cards and the stock of 50.
    static void dealSpider();
    // State 30's run step, every frame.
    static void updateSpider();
    // First in every PLAY_INPUT frame: a press on the columns or the stock.
    static void onTouchSpider();
    // The table into g when it has changed.
    static void paintSpider(javax_microedition_lcdui_Graphics* g);
    // Queues the command that carries the first complete King-to-Ace run of one suit at a
    // column's end to the first empty foundation; nothing when there is none.
    static void removeRunSpider();
    // The next candidate of the hint cycle into the hint places; false when there is none.
    static bool findHintSpider();
    // Lost when the deal is not won, no command is pending, no row can be dealt and no hint
    // exists.
    static void checkNoMovesSpider();
    // Won when every foundation holds its 13 cards.
    static void checkWinFoundationsFull();

    // --- Golf (Golf.cpp, GolfKeys.cpp, GolfHand.cpp, GolfPaint.cpp) ---
    // State 21's init: seven columns of five face-up cards, the waste card, a stock of 16.
    static void dealGolf();
    // State 21's run step, every frame.
    static void updateGolf();
    // First in every PLAY_INPUT frame: a press on the stock, or the columns' zone taken.
    static void onTouchGolf();
    // The table into g when it has changed.
    static void paintGolf(javax_microedition_lcdui_Graphics* g);
    // The next column of the hint cycle whose last card fits the waste card into the hint
    // places; false when none fits.
    static bool findHintGolf();
    // Action 6: the hinted card played, else a stock card turned, as a command.
    static void autoMoveGolf();
    // Won when every column is empty.
    static void checkWinGolf();

    // --- Monte Carlo (MonteCarlo.cpp, MonteCarloKeys.cpp, MonteCarloTouch.cpp,
    //     MonteCarloConsolidate.cpp, MonteCarloHints.cpp, MonteCarloPaint.cpp) ---
    // State 23's init: the 5 x 5 grid, reshuffled until it holds a pair, and the stock of 27.
    static void dealMonteCarlo();
    static void updateMonteCarlo();
    // First in every PLAY_INPUT frame: a press on the grid or the stock.
    static void onTouchMonteCarlo();
    static void paintMonteCarlo(javax_microedition_lcdui_Graphics* g);
    // The next touching pair of the cycle into the hint places; false when there is none.
    static bool findHintMonteCarlo();
    // Starts a consolidation, while its button shows.
    static void beginConsolidate();

    // --- Grid capture (GridCapture.cpp, GridCaptureRules.cpp, GridCaptureKeys.cpp,
    //     GridCaptureTouch.cpp, GridCapturePaint.cpp) ---
    // State 22's init: 15 face-up cells in three rows of five and a stock of three.
    static void dealGridCapture();
    // State 22's run step, every frame.
    static void updateGridCapture();
    // First in every PLAY_INPUT frame: a press on the grid or the stock.
    static void onTouchGridCapture();
    // The cursor's pixel place for its cell.
    static void cursorPosGridCapture();
    static void paintGridCapture(javax_microedition_lcdui_Graphics* g);
    // The cards of cells a and b share their rank or their suit.
    static bool isPairGridCapture(std::int32_t a, std::int32_t b);
    // Both cells hold cards that pair and reach each other: along a row over empty cells,
    // below or diagonally below in the next row, or across an empty middle cell.
    static bool canPairGridCapture(std::int32_t a, std::int32_t b);
    // The next capture of the cycle into the hint places; false when there is none.
    static bool findHintGridCapture();

    // --- Yukon (Yukon.cpp, YukonSelect.cpp, YukonKeys.cpp, YukonHand.cpp, YukonTouch.cpp,
    //     YukonPaint.cpp) ---
    // State 27's init: the whole deck dealt to seven columns.
    static void dealYukon();
    // State 27's run step, every frame.
    static void updateYukon();
    // First in every PLAY_INPUT frame: a press on the foundation row.
    static void onTouchYukon();
    // The table into g when it has changed.
    static void paintYukon(javax_microedition_lcdui_Graphics* g);

    // --- Flower garden (FlowerGarden.cpp, FlowerGardenKeys.cpp, FlowerGardenActions.cpp,
    //     FlowerGardenHand.cpp, FlowerGardenPiles.cpp, FlowerGardenTouch.cpp,
    //     FlowerGardenHints.cpp, FlowerGardenPaint.cpp) ---
    // State 29's init: six beds of six face-up cards and the bouquet of 16.
    static void dealFlowerGarden();
    // State 29's run step, every frame.
    static void updateFlowerGarden();
    // One action code of the run step (1 left, 2 right, 3 up, 4 down, 5 select, 7 the
    // bouquet or the foundation, 8 the first bed, 9 the last pile, 10 pick more), by zone.
    static void doActionFlowerGarden(std::int32_t code);
    // First in every PLAY_INPUT frame: a press on the foundation row or the bouquet.
    static void onTouchFlowerGarden();
    // The navigation table rebuilt for the cursor pile, and one bed's record read from it
    // into cGame_s_gardenTopIndex, s_gardenRunFlag and s_gardenRunIndex (-1 an empty bed).
    static void columnRunsFlowerGarden();
    static void readNodeFlowerGarden(std::int32_t bed);
    // The cursor card into the hand (count 1 only; an empty place gives none).
    static void takeFromPileFlowerGarden(std::int32_t count);
    // The held cards after the cursor pile's cards, held[0] first; the hand empty.
    static void dropHeldFlowerGarden();
    // One card held: the cursor onto its suit's foundation; false otherwise.
    static bool targetFoundationFlowerGarden();
    // The bouquet's cards closed up to its front, and its count.
    static void compactBouquetFlowerGarden();
    // The cursor back where the held cards came from.
    static void restoreCursorFlowerGarden();
    // The cursor's pixel target for the cursor zone (pile and card on the beds and bouquet).
    static void cursorPosFlowerGarden(std::int32_t pile, std::int32_t card);
    // Queues the send of the fitting card (an Ace, else the lowest); false when none fits or
    // cards are held.
    static bool autoMovesFlowerGarden();
    // Every bed in order: each card one rank below the card it lies on, none on an Ace.
    static bool isWonFlowerGarden();
    // The next candidate of the hint cycle into the hint places; false when there is none.
    static bool findHintFlowerGarden();
    static void paintFlowerGarden(javax_microedition_lcdui_Graphics* g);
    static void paintSidePileFlowerGarden(javax_microedition_lcdui_Graphics* g,
                                          std::int32_t pileIndex, const ByteArray* pile,
                                          std::int32_t x, std::int32_t y, std::int32_t gapIndex,
                                          std::int32_t stepIndex, bool flag);
    // The undo of a bouquet pick-up, and of a bouquet card sent: the card back at the
    // bouquet's end (UndoWalk.cpp reverts the rest of those records).
    static void undoBouquetPickUpFlowerGarden();
    static void undoBouquetSendFlowerGarden(std::int32_t card);

    // --- Black hole (BlackHole.cpp, BlackHoleKeys.cpp, BlackHolePaint.cpp) ---
    // State 31's init: 17 fans of three round the hole's Ace, dealt until a first move exists.
    static void dealBlackHole();
    // State 31's run step, every frame.
    static void updateBlackHole();
    // First in every PLAY_INPUT frame: a press on a fan selects it, or moves the cursor there
    // to select it once it arrives.
    static void onTouchBlackHole();
    // The cursor's target: the cursor fan's end card.
    static void cursorPosBlackHole();
    // The next fan of the hint cycle whose end card fits the hole into the hint places; false
    // when none fits.
    static bool findHintBlackHole();
    // The shown hint, else the next one, queued as a command; false when there is none.
    static bool startHintBlackHole();
    // The table into g when it has changed.
    static void paintBlackHole(javax_microedition_lcdui_Graphics* g);

    // --- Suit pairs (SuitPairs.cpp, SuitPairsKeys.cpp, SuitPairsPaint.cpp) ---
    // State 25's init: four piles of one card and the stock of 48.
    static void dealSuitPairs();
    // State 25's run step, every frame.
    static void updateSuitPairs();
    // First in every PLAY_INPUT frame: a press on the stock, or the piles' zone taken.
    static void onTouchSuitPairs();
    // The table into g when it has changed.
    static void paintSuitPairs(javax_microedition_lcdui_Graphics* g);
    // The next pile pair of the hint cycle whose end cards share a suit into the hint places;
    // false when there is none.
    static bool findHintSuitPairs();
    // --- Memory pairs (MemoryPairs.cpp, MemoryPairsInput.cpp, MemoryPairsPaint.cpp) ---
    // State 32's init: eight cards twice, face down in 4 x 4, and the world's clock.
    static void dealMemoryPairs();
    // State 32's run step, every frame.
    static void updateMemoryPairs();
    // First in every PLAY_INPUT frame: a press on the grid.
    static void onTouchMemoryPairs();
    // The grid into g when it has changed.
    static void paintMemoryPairs(javax_microedition_lcdui_Graphics* g);

    // --- The bonus round (BonusRound.cpp, BonusShuffle.cpp, BonusRoundInput.cpp,
    //     BonusRoundPaint.cpp, BonusResult.cpp) ---
    // State 33's init: a shuffled deck in the stock, the grid empty, the deal started.
    static void dealBonusRound();
    // State 33's run step, every frame.
    static void updateBonusRound();
    // First in every PLAY_INPUT frame: a press on the grid.
    static void onTouchBonusRound();
    // A card's glide from (x0, y0) to (x1, y1), 4 and 5 pixels a frame.
    static void startGlideBonusRound(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                     std::int32_t y1);
    // The table of states 33 and 122 into g.
    static void paintBonusRound(javax_microedition_lcdui_Graphics* g);
    // State 122: the two turned cards judged, then the award and the fortune.
    static void initBonusResult();
    static void updateBonusResult();
    // --- Pyramid (Pyramid.cpp, PyramidKeys.cpp, PyramidPairs.cpp, PyramidTouch.cpp,
    //     PyramidHints.cpp, PyramidPaint.cpp) ---
    // State 26's init: the triangle of 28 face-up cards and the face-up stock of 24.
    static void dealPyramid();
    // State 26's run step, every frame.
    static void updatePyramid();
    // The table into g when it has changed.
    static void paintPyramid(javax_microedition_lcdui_Graphics* g);
    // The card at (position, row) is present and no card of the next row lies on it.
    static bool isExposedPyramid(std::int32_t position, std::int32_t row);
    // The exposed cards as (position, row) pairs into s_exposedList, rows and positions in
    // order, the cursor card only with includeCursor; then the nearest and the edge offsets.
    static void collectExposedPyramid(bool includeCursor);
    // Two .. King count 2 .. 13, the Ace 1, anything else 0.
    static std::int32_t cardValuePyramid(std::int32_t card);
    // A press on an exposed card: the cursor goes to it, or selects it when already there.
    static bool hitTestPyramid();
    // First in every PLAY_INPUT frame: a press on the triangle, the stock or the waste.
    static void onTouchPyramid();
    // The next candidate of the hint cycle into the hint places; false when there is none.
    static bool findHintPyramid();
    // Lost once neither stock nor recycle remains and no hint exists.
    static void checkNoMovesPyramid();
    // The stock holds cards, or the waste may still go back into it: the left softkey acts.
    static bool canTurnPyramid();
    // A stock card in flight to the waste lands there at once (before a save).
    static void landStockCardPyramid();

    // --- FreeCell (FreeCell.cpp, FreeCellSelect.cpp, FreeCellKeys.cpp, FreeCellHand.cpp,
    //     FreeCellRules.cpp, FreeCellTouch.cpp, FreeCellHints.cpp, FreeCellPaint.cpp) ---
    // State 24's init: the whole deck face up to eight columns, then the automatic pass.
    static void dealFreeCell();
    // State 24's run step, every frame.
    static void updateFreeCell();
    // First in every PLAY_INPUT frame: a press on the cells or the foundations.
    static void onTouchFreeCell();
    // The table into g when it has changed.
    static void paintFreeCell(javax_microedition_lcdui_Graphics* g);
    // The longest run that may be lifted: the empty cells + max(1, the empty columns).
    static std::int32_t maxMovableCardsFreeCell();
    // The held cards may go on the cursor column.
    static bool canDropFreeCell();
    // The next candidate of the hint cycle into the hint places; false when there is none.
    static bool findHintFreeCell();
    // Lost when no cell and no column is empty and no move is left.
    static void checkNoMovesFreeCell();
    // --- The thirteen-card reserve (ThirteenReserve.cpp, ThirteenReserveSelect.cpp,
    //     ThirteenReserveKeys.cpp, ThirteenReserveHand.cpp, ThirteenReserveHints.cpp,
    //     ThirteenReserveTouch.cpp, ThirteenReservePaint.cpp) ---
    // State 28's init: the reserve of 13, four piles of one, the base card on its foundation,
    // the stock of 34; then the deal's automatic moves.
    static void dealThirteenReserve();
    static void updateThirteenReserve();
    // First in every PLAY_INPUT frame: a press on the foundation row, the stock, the waste or
    // the reserve.
    static void onTouchThirteenReserve();
    static void paintThirteenReserve(javax_microedition_lcdui_Graphics* g);
    // Queues the first automatic move that applies (base-rank cards of the waste and the
    // reserve up, the reserve's card into an empty pile; withTableau: base-rank pile cards up).
    static void autoMoveThirteenReserve(bool withTableau);
    // The next candidate of the hint cycle into the hint places; false when there is none.
    static bool findHintThirteenReserve(bool foundationOnly);
    // The found foundation move as a command.
    static void startAutoMoveThirteenReserve();
    static void checkWinThirteenReserve();
    static void checkNoMovesThirteenReserve();
    // A stock card on its way to the waste lands there at once (before a save).
    static void landStockCardThirteenReserve();

    // --- Scoring, the end of a game and the win animation (Scoring.cpp, WinAnimation.cpp) ---
    // A finished career game's score parts into the points, and the best score.
    static void tallyScore();
    // The current game's play time booked; no current variant afterwards.
    static void endGame();
    static void initWinAnimation();
    static void updateWinAnimation();
    // Into the background image, so every card drawn stays as a trail.
    static void paintWinAnimation(javax_microedition_lcdui_Graphics* g);

    // --- The undo log (Undo.cpp, UndoWalk.cpp) ---
    static void initUndoLog();
    static void recordUndo(std::int32_t kind, bool fromHand);
    static std::int32_t undo();
    static void undoCommand();
};

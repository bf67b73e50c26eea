/*
 * Binds Click by name; the call takes an index and ignores it.
 */
#include "world/CoinSafeGame.h"

#include "platform/engine/ClassBuilder.h"

namespace vesk {

VESK_DEFINE_COMPONENT(CoinSafeGame, "CoinSafeGame")

void CoinSafeGame::Bind(ClassBuilder& b) {
    b.Method("Click", &CoinSafeGame::Click);
}

} // namespace vesk

#pragma once
// CoinBalance: the player's coins ("TotalCoins"). Every change reads the stored balance and
// writes the sum back at once; there is no lower bound (city penalties can leave it negative,
// which only makes every purchase check fail).
namespace parkade {

class CoinBalance {
 public:
  static int Get();
  // Adds `delta` (negative to pay) and returns the new balance.
  static int Add(int delta);
  // True when the balance covers `price`.
  static bool CanAfford(int price);
};

}  // namespace parkade

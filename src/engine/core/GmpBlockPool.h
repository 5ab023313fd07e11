#pragma once
// Money arithmetic makes and drops small GMP numbers every frame (a sale's price, a reward, a copy).
// Their limbs come from free lists kept per exact size, so a steady game reuses memory instead of
// calling malloc; blocks of other sizes go to malloc as before.
namespace eng::detail {

// Makes GMP allocate through the pool. Called once, before the first BigInteger is made; blocks GMP
// allocated earlier may be freed through the pool safely.
void InstallGmpBlockPool();

}  // namespace eng::detail

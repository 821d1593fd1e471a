#!/usr/bin/env python3
"""balance.py's star thresholds: every weak and casual win earns a star,
three stars sit at mastery, and the thresholds keep 20 % apart."""
import random
import sys
import unittest

sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else "tools/hexpop_bot")
import balance  # noqa: E402


class StarThresholds(unittest.TestCase):
    def check(self, lower, best):
        s1, s2, s3 = balance.star_thresholds(lower, best)
        self.assertLessEqual(s1, 0.8 * s2, (s1, s2, s3))
        self.assertLessEqual(s2, 0.8 * s3, (s1, s2, s3))
        self.assertLessEqual(s1, min(lower), "a win earns no star")
        return s1, s2, s3

    def test_cases(self):
        # (weak and casual wins, the best bot's wins, Star3 expected)
        cases = [
            ([2098, 2117, 2142], [2098, 2098, 2110], 2100),  # wins a few points apart: Star1 and Star2 move down
            ([551, 750, 830], [632] * 20, 630),  # small scores: thresholds to 10 points
            ([1869, 2508, 3034], [3738, 3970, 4176, 4000, 5200, 3100], 4050),
            ([5545, 7490, 9860], [8616, 10020, 11552], 10500),
        ]
        for lower, best, star3 in cases:
            with self.subTest(lower=lower, best=best):
                self.assertEqual(self.check(lower, best)[2], star3)

    def test_mastery_is_reached_by_about_a_third_of_the_best_wins(self):
        rnd = random.Random(5)
        best = [rnd.gauss(5000, 600) for _ in range(40)]
        s3 = self.check([rnd.gauss(3000, 500) for _ in range(40)], best)[2]
        share = sum(1 for v in best if v >= s3) / len(best)
        self.assertTrue(0.3 <= share <= 0.4, share)

    def test_any_scores(self):
        rnd = random.Random(1)
        for _ in range(3000):
            lower = [rnd.uniform(300, 20000) for _ in range(rnd.randint(1, 30))]
            best = [rnd.uniform(300, 20000) for _ in range(rnd.randint(1, 30))]
            self.check(lower, best)


if __name__ == "__main__":
    unittest.main()

"""How hard a level is, judged from its map: a weighted count of what shoots back.

Weights follow how long each kind takes to beat and how hard it hits: a boss takes three
times the damage to kill and fires two cannons; a tower fires at sight; a tower boss is
both. The ramp rules: every episode is harder on average than the one before, its last level is its
peak, and the first two levels hold a few movable enemies and nothing else."""
import kinds as K

LEVELS_PER_EPISODE = 10
WEIGHTS = {K.ENEMY_M: 1.0, K.ENEMY_U: 1.5, K.TOWER: 2.0, K.BOSS: 5.0, K.TOWER_BOSS_1: 6.0, K.TOWER_BOSS_2: 7.0}
GENTLE_LEVELS, GENTLE_MOVABLE = 2, 3


def counts(m):
    return {k: len(m.positions(k)) for k in WEIGHTS}


def threat(c):
    return sum(WEIGHTS[k] * n for k, n in c.items())


def ramp_problems(level_counts):
    """Problems of the difficulty ramp; `level_counts` maps a level number to its counts."""
    problems = []
    for n in range(1, GENTLE_LEVELS + 1):
        c = level_counts.get(n)
        if c is None:
            continue
        others = {k: v for k, v in c.items() if k != K.ENEMY_M and v}
        if others or c[K.ENEMY_M] > GENTLE_MOVABLE:
            problems.append("level %d should be gentle (at most %d %s and nothing else), has %s"
                            % (n, GENTLE_MOVABLE, K.ENEMY_M, ", ".join("%d %s" % (v, k) for k, v in c.items() if v)))
    episodes = {}
    for n, c in level_counts.items():
        episodes.setdefault((n - 1) // LEVELS_PER_EPISODE + 1, []).append(threat(c))
    full = [e for e in sorted(episodes) if len(episodes[e]) == LEVELS_PER_EPISODE]
    for e in full:
        finale = e * LEVELS_PER_EPISODE
        top = max(range(finale - LEVELS_PER_EPISODE + 1, finale), key=lambda n: threat(level_counts[n]))
        if threat(level_counts[top]) >= threat(level_counts[finale]):
            problems.append("level %d (threat %.1f) should be the peak of episode %d, level %d has %.1f"
                            % (finale, threat(level_counts[finale]), e, top, threat(level_counts[top])))
    for a, b in zip(full, full[1:]):
        ta, tb = (sum(episodes[e]) / LEVELS_PER_EPISODE for e in (a, b))
        if b == a + 1 and tb <= ta:
            problems.append("episode %d (mean threat %.1f) is no harder than episode %d (%.1f)" % (b, tb, a, ta))
    return problems

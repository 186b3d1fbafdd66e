"""Object layers the templates put their colliders on; content/Data/PhysicsLayers.json
names them and says what they do not touch. Everything else stays on Default (0)."""
WATER = 4             # "Water": solid for vehicles, shots and lines of sight pass over it
ENEMY_SENSORS = 14    # "Enemy Sensors": hearing, centre, front, walk detectors, markers
ENEMY_RAYS = 15       # "Enemy Rays": what an enemy sends out to see whether the player is in view
GROUND_TRIGGERS = 16  # "Ground Triggers": mud and wall tunnels, driven through and shot over
BLASTS = 17           # "Blasts": the solid circles of explosions
ENEMY_SIGHT = 19      # "Enemy Sight": an enemy's sight range, which only the vehicle's hit box enters

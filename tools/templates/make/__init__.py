"""The template families: each module's build(out) adds its templates and animations."""

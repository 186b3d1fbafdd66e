// An independent writer and reader of the save file: the platform's own object
// serializer, with a class of the same name and members in an assembly of the same name.
//   TankRaid.exe write FOLDER PROGRESS RATED TICKS KIND MUSIC EFFECTS [RESERVED]
//   TankRaid.exe read FOLDER
// PROGRESS is "null", "empty" or comma-separated numbers; KIND is Utc, Local or Unspecified.
using System;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("0.0.0.0")]

[Serializable]
public class GameDataScript
{
    private int[] _levelsStatusArrayData;
    private bool _wasGameRatedInGooglePlayStore;
    private bool _reservedFlag;
    private DateTime _timestampMomentWhenAdsBonusExpires;
    private float _musicVolume;
    private float _soundEffectsVolume;

    static readonly CultureInfo Invariant = CultureInfo.InvariantCulture;

    static int Main(string[] args)
    {
        string file = Path.Combine(args[1], "GameData.dat");
        if (args[0] == "write") {
            var data = new GameDataScript();
            data._levelsStatusArrayData = args[2] == "null" ? null
                : args[2] == "empty" ? new int[0]
                : args[2].Split(',').Select(s => int.Parse(s, Invariant)).ToArray();
            data._wasGameRatedInGooglePlayStore = args[3] == "true";
            data._timestampMomentWhenAdsBonusExpires =
                new DateTime(long.Parse(args[4], Invariant), (DateTimeKind)Enum.Parse(typeof(DateTimeKind), args[5]));
            data._musicVolume = float.Parse(args[6], Invariant);
            data._soundEffectsVolume = float.Parse(args[7], Invariant);
            data._reservedFlag = args.Length > 8 && args[8] == "true";
            using (var stream = File.Create(file)) {
                new BinaryFormatter().Serialize(stream, data);
            }
            return 0;
        }
        using (var stream = File.OpenRead(file)) {
            var data = (GameDataScript)new BinaryFormatter().Deserialize(stream);
            var progress = data._levelsStatusArrayData;
            Console.WriteLine("levelsStatusArrayData=" + (progress == null ? "null"
                : progress.Length == 0 ? "empty" : string.Join(",", progress.Select(v => v.ToString(Invariant)))));
            Console.WriteLine("wasGameRatedInGooglePlayStore=" + (data._wasGameRatedInGooglePlayStore ? "true" : "false"));
            Console.WriteLine("timestampMomentWhenAdsBonusExpires=" +
                data._timestampMomentWhenAdsBonusExpires.Ticks.ToString(Invariant) + " " +
                data._timestampMomentWhenAdsBonusExpires.Kind);
            Console.WriteLine("musicVolume=" + data._musicVolume.ToString("R", Invariant));
            Console.WriteLine("soundEffectsVolume=" + data._soundEffectsVolume.ToString("R", Invariant));
        }
        return 0;
    }
}

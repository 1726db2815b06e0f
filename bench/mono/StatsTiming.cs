// Times Mono's BinaryFormatter on one stream: Deserialize of its bytes, then Serialize of the
// object read, each as the mean over many calls after a warm-up (so the JIT is done). Compiled
// against the interoperability checker's assembly, which declares the saved types under the
// names and library the stream binds them by.
//
//   mono StatsTiming.exe FILE [CALLS]
//
// prints "deserialize_ns N" and "serialize_ns N".

using System;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

static class StatsTiming
{
    const int WarmUp = 20000;

    static void Main(string[] args)
    {
        byte[] bytes = File.ReadAllBytes(args[0]);
        int calls = args.Length > 1 ? int.Parse(args[1], CultureInfo.InvariantCulture) : 200000;
        var formatter = new BinaryFormatter();
        object read = null;
        Func<int, double> deserialize = n => Time(n, () => read = formatter.Deserialize(new MemoryStream(bytes)));
        deserialize(WarmUp);
        Print("deserialize_ns", deserialize(calls));
        var sink = new MemoryStream();
        Func<int, double> serialize = n => Time(n, () => { sink.SetLength(0); formatter.Serialize(sink, read); });
        serialize(WarmUp);
        Print("serialize_ns", serialize(calls));
    }

    static double Time(int calls, Action call)
    {
        var watch = Stopwatch.StartNew();
        for (int i = 0; i < calls; ++i)
            call();
        return watch.Elapsed.TotalMilliseconds * 1e6 / calls;
    }

    static void Print(string what, double ns)
    {
        Console.WriteLine(what + " " + ns.ToString("F0", CultureInfo.InvariantCulture));
    }
}
